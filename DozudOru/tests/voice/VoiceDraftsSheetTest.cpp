#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/voice/VoiceDraftsSheet.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/GrowingTextField.h"
#include "design-system/ui/SheetHost.h"
#include "platform/async/SharedOutcome.h"
#include "testing/LanguageScope.h"

#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Voice.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace voice_drafts_sheet_test {

using app_data_fixture::AppDataTest;
using Draft = VoiceReview::Draft;
using Place = Components::Schemas::AiDraft::PlacePayload;

Space island(const char* id, const char* name)
{
    Space made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromLatin1(name);
    made.kind = QStringLiteral("shared");
    return made;
}

// A draft as a model returns it, with the island it heard (if any).
Draft heard(const char* title, std::optional<Place> place = std::nullopt)
{
    Components::Schemas::AiDraft details;
    details.title = QString::fromLatin1(title);
    details.place = place;
    return Draft(details.title, std::nullopt, std::nullopt, details.title, details);
}

VoiceReview review(QList<Draft> drafts)
{
    VoiceReview made;
    made.transcript = QStringLiteral("three things");
    made.spaceId = QStringLiteral("s1");
    made.spaceName = QStringLiteral("Home");
    made.drafts = std::move(drafts);
    return made;
}

// The widgets named `name` of the row of the index-th draft.
template <class W>
QList<W*> inRow(const VoiceDraftsSheet& sheet, int index, const char* name)
{
    const QList<QWidget*> rows = sheet.findChildren<QWidget*>(QStringLiteral("voice.drafts.row"));
    return rows.at(index)->findChildren<W*>(QString::fromLatin1(name));
}

QString intoText(const VoiceDraftsSheet& sheet)
{
    return sheet.findChild<QLabel*>(QStringLiteral("voice.drafts.into"))->text();
}

// A screen reader names the review by its header, in the interface
// language, and each title field as the item card's title field.
TEST_F(AppDataTest, TheReviewAndItsTitleFieldsReadTheirNames)
{
    const LanguageScope russian(QStringLiteral("ru"));
    QWidget window;
    window.resize(640, 720);
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("review"), [] {
        return new VoiceDraftsSheet(review({heard("Buy bread"), heard("Call mum")}), {island("s1", "Home")}, {});
    });
    settle();
    ASSERT_NE(host.dialog(), nullptr);
    const auto spoken = [](QWidget* widget) {
        QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(missing)");
    };
    EXPECT_EQ(spoken(host.dialog()), L10n::Voice::draftsTitle(2));
    const QList<GrowingTextField*> titles = host.dialog()->findChildren<GrowingTextField*>(QStringLiteral("voice.drafts.title"));
    ASSERT_EQ(titles.size(), 2);
    for (GrowingTextField* title : titles)
        EXPECT_EQ(spoken(title), L10n::Item::Card::titlePlaceholder());
    EXPECT_FALSE(L10n::Item::Card::titlePlaceholder().isEmpty());
    // The island picker is labelled by its line, its value apart.
    for (QComboBox* picker : host.dialog()->findChildren<QComboBox*>(QStringLiteral("voice.drafts.space"))) {
        QStringList labels;
        for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(picker)->relations(QAccessible::Label))
            labels.append(label->text(QAccessible::Name));
        EXPECT_EQ(labels, QStringList{L10n::Voice::chooseSpace()});
        EXPECT_EQ(picker->accessibleName(), L10n::Voice::chooseSpace());
    }
    // The due date's picker, opened: every control in it reads a name.
    auto* due = host.dialog()->findChildren<OptionalDateRow*>(QStringLiteral("voice.drafts.due")).value(0);
    ASSERT_TRUE(due);
    due->pick();
    settle();
    for (QWidget* control : due->findChildren<QWidget*>()) {
        const bool operable = control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(control);
        if (control->isVisible() && operable) {
            EXPECT_FALSE(spoken(control).trimmed().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
}

// Each draft has its own island: the picker of one row moves only that
// draft, and the save hands the choice over with the draft.
TEST_F(AppDataTest, EachDraftChoosesItsOwnIsland)
{
    QList<Draft> given;
    VoiceDraftsSheet::Actions actions;
    actions.save = [&](const VoiceReview&, QList<Draft> drafts, QString) {
        given = drafts;
        return QSet<QUuid>();
    };
    VoiceDraftsSheet sheet(review({heard("Buy bread"), heard("Send the report")}),
                           {island("s1", "Home"), island("s2", "Work")}, actions);
    ASSERT_EQ(sheet.findChildren<QComboBox*>(QStringLiteral("voice.drafts.space")).size(), 2);
    EXPECT_EQ(intoText(sheet), L10n::Voice::draftsTo(QStringLiteral("Home")));

    QComboBox* second = inRow<QComboBox>(sheet, 1, "voice.drafts.space").first();
    EXPECT_EQ(second->currentData().toString(), QStringLiteral("s1"));
    second->setCurrentIndex(second->findData(QStringLiteral("s2")));
    Q_EMIT second->activated(second->currentIndex());
    QCoreApplication::processEvents();

    EXPECT_EQ(inRow<QComboBox>(sheet, 0, "voice.drafts.space").first()->currentData().toString(), QStringLiteral("s1"));
    EXPECT_EQ(inRow<QComboBox>(sheet, 1, "voice.drafts.space").first()->currentData().toString(), QStringLiteral("s2"));
    EXPECT_EQ(intoText(sheet), L10n::Voice::draftsTo(QStringLiteral("Home, Work")));
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    ASSERT_EQ(given.size(), 2);
    EXPECT_FALSE(given.at(0).details->place);
    EXPECT_EQ(given.at(1).details->place->spaceId, QStringLiteral("s2"));
}

// The picker names each island by the name it was given, while the line
// above it reads the personal island in the interface language.
TEST_F(AppDataTest, ThePickerNamesTheIslandsByTheirStoredNames)
{
    const LanguageScope russian(QStringLiteral("ru"));
    VoiceReview asked = review({heard("Buy bread")});
    asked.spaceName = QStringLiteral("Personal");
    VoiceDraftsSheet sheet(asked, {island("s1", "Personal"), island("s2", "Dacha")}, {});
    QComboBox* menu = inRow<QComboBox>(sheet, 0, "voice.drafts.space").first();
    // The header reads as the sidebar does; the picker gives the stored name.
    EXPECT_EQ(intoText(sheet), QStringLiteral("Куда: «Личное»"));
    EXPECT_EQ(menu->currentText(), QStringLiteral("Personal"));
    EXPECT_EQ(menu->itemText(menu->findData(QStringLiteral("s2"))), QStringLiteral("Dacha"));
}

// The cloud choices stand under a brain dump sorted by rules, in place of
// the explanation; any other review keeps its explanation. Cancel closes the
// review and saves nothing.
TEST_F(AppDataTest, TheCloudChoicesAreForABrainDumpByRulesAndCancelSavesNothing)
{
    int saves = 0;
    VoiceDraftsSheet::Actions actions;
    actions.save = [&saves](const VoiceReview&, QList<Draft>, QString) {
        ++saves;
        return QSet<QUuid>();
    };
    actions.retry = []() -> QCoro::Task<> { co_return; };
    actions.cloudChoices = [](std::function<QCoro::Task<>()>) -> QWidget* {
        auto* choices = new QLabel(QStringLiteral("cloud"));
        choices->setObjectName(QStringLiteral("choices"));
        return choices;
    };
    const struct {
        const char* name;
        bool dump;
        std::optional<QString> byModel;
        bool choices;
    } cases[] = {{"a request sorted by rules", false, std::nullopt, false},
                 {"a brain dump sorted by rules", true, std::nullopt, true},
                 {"a brain dump sorted by a model", true, QStringLiteral("m"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceReview shown = review({heard("Buy bread")});
        shown.explanation = QStringLiteral("Sorted by the built-in rules");
        shown.dump = c.dump;
        shown.byModel = c.byModel;
        VoiceDraftsSheet sheet(shown, {island("s1", "Home")}, actions);
        EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("choices")) != nullptr, c.choices);
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.drafts.explanation")) != nullptr, !c.choices);
        // Every explanation leads to the models, whoever reads it.
        EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("voice.drafts.configureModels")) != nullptr,
                  !c.choices);
    }

    QWidget window;
    window.resize(600, 700);
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("review"), [&] {
        return new VoiceDraftsSheet(review({heard("Buy bread")}), {island("s1", "Home")}, actions);
    });
    ASSERT_TRUE(host.isPresented());
    auto* cancel = host.dialog()->findChild<QPushButton*>(QStringLiteral("voice.drafts.cancel"));
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), L10n::Common::cancel());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(host.isPresented());
    EXPECT_EQ(saves, 0);
}

// A heard island that matched none blocks Save until the draft gets one,
// from the suggestions of its candidates or from the picker; unticking the
// draft also lets the others go.
TEST_F(AppDataTest, AnUnresolvedHeardIslandBlocksSavingUntilChosen)
{
    const struct {
        const char* name;
        std::optional<QList<QString>> candidates;
        QStringList suggested;
    } cases[] = {{"candidates", QList<QString>{"s2", "gone", "s2"}, {"Work"}},
                 {"candidates that match nothing", QList<QString>{"gone"}, {}},
                 {"no candidates", std::nullopt, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceDraftsSheet sheet(review({heard("Buy bread"), heard("Call mum", Place{"Dacha", std::nullopt, c.candidates})}),
                               {island("s1", "Home"), island("s2", "Work")}, {});
        EXPECT_FALSE(sheet.saveButton()->isEnabled());
        EXPECT_EQ(intoText(sheet), L10n::Voice::draftsTo(QStringLiteral("Add to, Home")));
        QStringList suggestions;
        for (QPushButton* button : inRow<QPushButton>(sheet, 1, "voice.drafts.suggestion"))
            suggestions.append(button->text());
        EXPECT_EQ(suggestions, c.suggested);
        QComboBox* menu = inRow<QComboBox>(sheet, 1, "voice.drafts.space").first();
        EXPECT_EQ(menu->currentText(), L10n::Voice::chooseSpace());

        auto* include = inRow<QToolButton>(sheet, 1, "voice.drafts.include").first();
        EXPECT_TRUE(include->autoRaise()) << "a borderless mark";
        auto* title = inRow<GrowingTextField>(sheet, 1, "voice.drafts.title").first();
        EXPECT_EQ(title->palette().color(QPalette::Text), Theme::text().current());
        include->click();
        EXPECT_EQ(title->palette().color(QPalette::Text), Theme::textMuted().current()) << "an unticked draft reads muted";
        EXPECT_TRUE(sheet.saveButton()->isEnabled());
        include->click();
        EXPECT_EQ(title->palette().color(QPalette::Text), Theme::text().current());
        EXPECT_FALSE(sheet.saveButton()->isEnabled());

        menu->setCurrentIndex(menu->findData(QStringLiteral("s2")));
        Q_EMIT menu->activated(menu->currentIndex());
        QCoreApplication::processEvents();
        EXPECT_TRUE(sheet.saveButton()->isEnabled());
        EXPECT_TRUE(inRow<QPushButton>(sheet, 1, "voice.drafts.suggestion").isEmpty());
        EXPECT_EQ(inRow<QComboBox>(sheet, 1, "voice.drafts.space").first()->findData(QString()), -1);
        EXPECT_EQ(intoText(sheet), L10n::Voice::draftsTo(QStringLiteral("Home, Work")));
    }
}

// A save that stores only some drafts keeps the others with their edits
// and says why; the next save clears the line, a full one closes the sheet.
// The pixel world's header counts the rows left, as the sheet's title does.
TEST_F(AppDataTest, APartialSaveKeepsWhatFailedAndShowsTheFailure)
{
    defaults->setValue(QStringLiteral("world.pixel.enabled"), true);
    const auto data = account();
    bool storesAll = false;
    VoiceDraftsSheet::Actions actions;
    actions.data = data.get();
    actions.save = [&](const VoiceReview&, QList<Draft> drafts, QString) {
        QSet<QUuid> saved;
        for (const Draft& draft : drafts) {
            if (storesAll || !draft.title.contains(QStringLiteral("report")))
                saved.insert(draft.id);
        }
        return saved;
    };
    VoiceDraftsSheet sheet(review({heard("Buy bread"), heard("Send the report"), heard("Fix the shelf")}),
                           {island("s1", "Home")}, actions);
    sheet.show();
    auto* failure = sheet.failureLabel();
    inRow<GrowingTextField>(sheet, 1, "voice.drafts.title").first()->setText(QStringLiteral("Send the report today"));

    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.rows().size(), 1);
    EXPECT_EQ(sheet.rows().first().draft.title, QStringLiteral("Send the report today"));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(failure->isHidden());
    EXPECT_EQ(failure->text(), L10n::Assistant::failed());
    EXPECT_EQ(sheet.findChild<SheetHeader*>()->titleLabel()->text(), L10n::Voice::draftsTitle(1));
    const auto* hero = sheet.findChild<SheetHero*>(QStringLiteral("voice.drafts.hero"));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->titleLabel()->text(), L10n::Voice::draftsTitle(1));
    EXPECT_TRUE(hero->isVisible());

    // What the application reported is the line's text.
    data->setNotice(QStringLiteral("An item can have up to 2 steps."));
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.rows().size(), 1);
    EXPECT_EQ(failure->text(), QStringLiteral("An item can have up to 2 steps."));

    storesAll = true;
    inRow<GrowingTextField>(sheet, 0, "voice.drafts.title").first()->setText(QStringLiteral("Send it"));
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.rows().isEmpty());
    EXPECT_FALSE(sheet.isVisible());
}

// Removing the due date takes the repeat with it; the model's steps,
// people and the names it did not find are shown under the title.
TEST_F(AppDataTest, TheDraftRowsShowAndEditWhatTheModelFound)
{
    Draft draft = heard("Water the plants");
    draft.due = QDateTime(QDate(2030, 5, 6), QTime(9, 0));
    draft.recurrence = Recurrence();
    draft.details->due = QStringLiteral("2030-05-06T09:00:00Z");
    draft.details->steps = QList<QString>{QStringLiteral("fill the can"), QStringLiteral("pour")};
    Components::Schemas::AiAssignee anna;
    anna.name = QStringLiteral("Anna");
    draft.details->assignees = QList<Components::Schemas::AiAssignee>{anna};
    draft.details->whoMissing = QList<QString>{QStringLiteral("Boris")};
    VoiceDraftsSheet sheet(review({draft}), {island("s1", "Home")}, {});
    const auto label = [&](const char* name) { return sheet.findChild<QLabel*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(label("voice.drafts.repeat"));
    EXPECT_EQ(label("voice.drafts.steps")->text(), QStringLiteral("fill the can\npour"));
    EXPECT_EQ(label("voice.drafts.assignees")->text(), QStringLiteral("Anna"));
    EXPECT_EQ(label("voice.drafts.whoMissing")->text(), L10n::Voice::Web::whoMissing(QStringLiteral("Boris")));

    sheet.findChild<OptionalDateRow*>(QStringLiteral("voice.drafts.due"))->clear();
    QCoreApplication::processEvents();
    const Draft& edited = sheet.rows().first().draft;
    EXPECT_FALSE(edited.due);
    EXPECT_FALSE(edited.recurrence);
    EXPECT_FALSE(edited.details->due);
    EXPECT_FALSE(label("voice.drafts.repeat"));
}

}  // namespace voice_drafts_sheet_test

namespace voice_drafts_sheet_test {

// "Create island" opens the new-island sheet once, however often it is
// pressed; the island made there is stored, offered to every row and
// given to the draft that asked for it.
TEST_F(AppDataTest, AnIslandCreatedFromARowIsStoredOfferedAndChosen)
{
    const auto data = account();
    VoiceDraftsSheet::Actions actions;
    actions.data = data.get();
    VoiceDraftsSheet sheet(review({heard("Buy bread"), heard("Fix the shelf", Place{"Cottage", std::nullopt, std::nullopt})}),
                           {island("s1", "Home")}, actions);
    sheet.show();
    QPushButton* create = inRow<QPushButton>(sheet, 1, "voice.drafts.createSpace").first();
    EXPECT_EQ(create->text(), L10n::Voice::createSpace(QStringLiteral("Cottage")));
    QTest::mouseClick(create, Qt::LeftButton);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(sheet.showsNewSpace());
    QSet<NewSpaceSheet*> sheets;
    // A window-modal sheet is also a child of the window it covers.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (NewSpaceSheet* found : window->findChildren<NewSpaceSheet*>()) {
            if (found->isVisible())
                sheets.insert(found);
        }
    }
    EXPECT_EQ(sheets.size(), 1);

    const QUuid shelf = sheet.rows().at(1).draft.id;
    sheet.islandCreated(shelf, island("s9", "Cottage"), std::nullopt);
    EXPECT_FALSE(sheet.showsNewSpace());
    const QList<Space> stored = data->store().spaces();
    EXPECT_TRUE(std::any_of(stored.cbegin(), stored.cend(), [](const Space& space) { return space.id == "s9"; }));
    EXPECT_EQ(sheet.rows().at(1).draft.details->place->spaceId, QStringLiteral("s9"));
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    QComboBox* first = inRow<QComboBox>(sheet, 0, "voice.drafts.space").first();
    EXPECT_GE(first->findData(QStringLiteral("s9")), 0);
}

// Parsing again holds Save, Parse again and Delete until it ends, runs once
// however often it is pressed, and leaves the rows and the sheet as they
// were; Delete asks the caller once and leaves closing to it.
TEST_F(AppDataTest, ParsingAgainAndDeletingLeaveTheSheetToTheCaller)
{
    const auto data = account();
    SharedOutcome<bool> parsed;
    int retries = 0;
    int discards = 0;
    VoiceDraftsSheet::Actions actions;
    actions.data = data.get();
    actions.retry = [&]() -> QCoro::Task<> {
        ++retries;
        const SharedOutcome<bool> waiting = parsed;
        co_await waiting;
    };
    actions.discard = [&] { ++discards; };
    VoiceDraftsSheet sheet(review({heard("Buy bread"), heard("Fix the shelf")}), {island("s1", "Home")}, actions);
    sheet.show();
    auto* retry = sheet.findChild<QPushButton*>(QStringLiteral("voice.drafts.retry"));
    auto* discard = sheet.findChild<QPushButton*>(QStringLiteral("voice.drafts.discard"));
    ASSERT_TRUE(retry && discard);
    // Both sit with what was heard, under the transcript, in that order;
    // the bottom bar keeps Save alone.
    const auto* heardText = sheet.findChild<QLabel*>(QStringLiteral("voice.drafts.heard"));
    ASSERT_TRUE(heardText);
    EXPECT_EQ(retry->parentWidget(), heardText->parentWidget());
    EXPECT_EQ(discard->parentWidget(), heardText->parentWidget());
    EXPECT_GT(retry->y(), heardText->y());
    EXPECT_GT(discard->y(), retry->y());
    EXPECT_NE(sheet.saveButton()->parentWidget(), heardText->parentWidget());
    inRow<GrowingTextField>(sheet, 0, "voice.drafts.title").first()->setText(QStringLiteral("Buy rye bread"));

    QTest::mouseClick(retry, Qt::LeftButton);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(sheet.retrying());
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_FALSE(retry->isEnabled());
    EXPECT_FALSE(discard->isEnabled());
    EXPECT_TRUE(sheet.isVisible());

    parsed.resolve(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheet.retrying());
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    EXPECT_TRUE(retry->isEnabled());
    ASSERT_EQ(sheet.rows().size(), 2);
    EXPECT_EQ(sheet.rows().first().draft.title, QStringLiteral("Buy rye bread"));

    QTest::mouseClick(discard, Qt::LeftButton);
    QTest::mouseClick(discard, Qt::LeftButton);
    EXPECT_EQ(discards, 1);
    EXPECT_TRUE(sheet.isVisible());
}

}  // namespace voice_drafts_sheet_test
