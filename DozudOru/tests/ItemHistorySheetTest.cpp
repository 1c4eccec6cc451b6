/*
 * Runs the item history sheet against a scripted service and checks its entries, its status line,
 * how a restore is confirmed and sent, and its title. A test scripts the history answer first,
 * then builds model and sheet through open() and loads them with load(), or lets a SheetHost
 * present the sheet. Answers are keyed by method and path; an outcome put in service.held keeps
 * the matching answer back until the test resolves it, which is how the states between request and
 * answer are seen. Widgets are found by object name, so renaming one in the sheet breaks these
 * tests.
 */
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemHistorySheet.h"
#include "DozudOru/tests/ItemCardFixture.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Item.h"
#include "testing/LanguageScope.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace item_history_sheet_test {

using item_card_fixture::ItemCardTest;

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

class ItemHistorySheetTest : public ItemCardTest {
protected:
    // Declared before the sheet, since members are destroyed in reverse order and the sheet is
    // built on *model.
    std::unique_ptr<ItemCardModel> model;
    std::unique_ptr<ItemHistorySheet> sheet;

    void closeCard() override
    {
        // The sheet goes first for the same reason: it must not outlive the model it was built on.
        sheet.reset();
        model.reset();
    }
    ItemHistorySheet& open()
    {
        model = std::make_unique<ItemCardModel>(stored(), *data, data->client());
        sheet = std::make_unique<ItemHistorySheet>(*model);
        sheet->show();
        settle();
        return *sheet;
    }
    // One entry of the service's history answer. The snapshot is a whole item with the id used in
    // the scripted routes, and it carries the same version as the entry around it. Without an
    // actor the actorId key is left out, not sent as null.
    static QJsonObject revision(qint64 version, const std::optional<QString>& actor, const QStringList& fields,
                                const QString& title, const QString& notes)
    {
        Item snapshot;
        snapshot.id = QStringLiteral("it1");
        snapshot.spaceId = QStringLiteral("s1");
        snapshot.title = title;
        snapshot.notes = notes;
        snapshot.createdBy = QStringLiteral("acc1");
        snapshot.createdAt = snapshot.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        snapshot.version = version;
        QJsonObject made{{"version", version},
                         {"changedAt", "2026-01-02T10:00:00Z"},
                         {"fields", QJsonArray::fromStringList(fields)},
                         {"snapshot", snapshot.toJson()}};
        if (actor)
            made.insert("actorId", *actor);
        return made;
    }
    // Calling this again changes what the next load receives; entries already on the sheet stay
    // until that load.
    void answerHistory(const QList<QJsonObject>& revisions)
    {
        QJsonArray list;
        for (const QJsonObject& entry : revisions)
            list.append(entry);
        service.answer("GET /api/v1/items/it1/history", 200, compact({{"revisions", list}}));
    }
    // The text of the status row, or an empty string when the row is hidden. isVisibleTo() asks
    // about the label relative to the sheet, so the result does not depend on the sheet itself
    // being on screen.
    QString status() const
    {
        auto* label = sheet->findChild<QLabel*>("item.history.status");
        return label->isVisibleTo(sheet.get()) ? label->text() : QString();
    }
    // The entry on screen, once the entries a refresh replaced are gone.
    QWidget* entry(qint64 version) const
    {
        // A widget waiting for its deferred delete is still a child of the sheet, so findChild()
        // could return the replaced entry, which has the same object name. Flushing the deletes
        // first avoids that, but a widget pointer taken before this call may dangle after it; look
        // entries up again instead of keeping them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        return sheet->findChild<QWidget*>(QStringLiteral("item.history.%1").arg(version));
    }
    QStringList entryTexts(qint64 version) const
    {
        QStringList texts;
        // The local variable hides the method of the same name, so the call needs this->.
        QWidget* entry = this->entry(version);
        if (!entry)
            return texts;
        // The search goes through nested widgets and counts hidden labels too. Text on buttons is
        // not included, and a version without an entry gives an empty list.
        for (QLabel* label : entry->findChildren<QLabel*>())
            texts.append(label->text());
        return texts;
    }
};

// The entries say who changed which fields; a field the catalogue does not
// know shows its key, and authors who are not known members "Member".
TEST_F(ItemHistorySheetTest, EntriesNameTheAuthorAndTheChangedFields)
{
    // Version 3 is by acc1, shown as "Me". Version 2 has an actor the sheet cannot name and
    // version 1 has none, and both must read "Member". The empty notes of version 2 matter for the
    // row count at the end.
    answerHistory({revision(3, QStringLiteral("acc1"), {"title", "notes"}, "Old", "A note"),
                   revision(2, QStringLiteral("stranger"), {"mystery"}, "Older", ""),
                   revision(1, std::nullopt, {"title"}, "First", "")});
    ItemHistorySheet& shown = open();
    runTask(shown.load());
    ASSERT_EQ(shown.revisions().size(), 3);
    EXPECT_EQ(status(), QString());
    ASSERT_NE(entry(3), nullptr);
    EXPECT_TRUE(entryTexts(3).contains("Me"));
    EXPECT_TRUE(entryTexts(3).contains(ItemHistorySheet::fieldsText({"title", "notes"})));
    EXPECT_TRUE(ItemHistorySheet::fieldsText({"title", "notes"}).contains(", "));
    EXPECT_TRUE(entryTexts(2).contains("Member"));
    // A field the catalogue does not know shows its key.
    EXPECT_TRUE(entryTexts(2).contains("item.history.fields.mystery"));
    EXPECT_EQ(ItemHistorySheet::fieldsText({"title", "mystery"}),
              L10n::Item::History::Fields::title() + ", item.history.fields.mystery");
    EXPECT_EQ(ItemHistorySheet::fieldsText({}), QString());
    EXPECT_TRUE(entryTexts(1).contains("Member"));

    // Opening an entry shows its content; again closes it; another moves it.
    ASSERT_NE(entry(3), nullptr);
    QTest::mouseClick(entry(3)->findChild<QPushButton*>("item.history.entry"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shown.selected()->version, 3);
    EXPECT_TRUE(entryTexts(3).contains("Old"));
    // The revisions keep the order received, so at(0) is version 3 and at(1) version 2. Version 3
    // is open from the click: the first toggle closes it, the second opens it again, and the third
    // moves the choice straight to version 2.
    shown.toggle(shown.revisions().at(0));
    EXPECT_EQ(shown.selected(), std::nullopt);
    shown.toggle(shown.revisions().at(0));
    shown.toggle(shown.revisions().at(1));
    EXPECT_EQ(shown.selected()->version, 2);
    settle();
    ASSERT_NE(entry(3), nullptr);
    // findChild() also finds hidden widgets, so a null result means that a closed entry has no
    // restore button at all.
    EXPECT_EQ(entry(3)->findChild<QPushButton*>("item.history.restore"), nullptr);
    EXPECT_EQ(entryTexts(2).size(), 4) << "date, author, fields, title: no empty note row, no date row";
}

// Without history the sheet says when it will appear; a failed load after
// a good one keeps the entries under the failure and its retry.
TEST_F(ItemHistorySheetTest, AnEmptyAndAFailedLoadSayTheirState)
{
    answerHistory({});
    ItemHistorySheet& shown = open();
    runTask(shown.load());
    EXPECT_EQ(status(), "History will appear after the next change.");

    // A good load with one entry comes before the failing one, so that there is something for the
    // failure to keep.
    answerHistory({revision(2, std::nullopt, {"title"}, "Older", "")});
    runTask(shown.load());
    service.answer("GET /api/v1/items/it1/history", 503, R"({"error":{"code":"down","message":"down"}})");
    runTask(shown.load());
    EXPECT_TRUE(shown.failure().has_value());
    EXPECT_EQ(status(), *shown.failure());
    EXPECT_TRUE(sheet->findChild<QPushButton*>("item.history.retry")->isVisibleTo(sheet.get()));
    EXPECT_EQ(shown.revisions().size(), 1);
    EXPECT_NE(entry(2), nullptr);
}

// While the history loads its one row is a turning spinner, no text.
TEST_F(ItemHistorySheetTest, TheLoadingRowIsASpinner)
{
    answerHistory({});
    SharedOutcome<bool> answer;
    service.held.insert(QStringLiteral("GET /api/v1/items/it1/history"), answer);
    // No load() is called here: opening the sheet starts the load by itself, and the held answer
    // keeps it in the loading state.
    open();
    auto* spinner = sheet->findChild<QWidget*>("item.history.loading");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisibleTo(sheet.get()));
    EXPECT_EQ(status(), QString());
    answer.resolve(true);
    // The status text is read after the spinner has gone, because until then the row is still
    // loading and status() is empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinner->isVisibleTo(sheet.get()); }, eventWaitMs));
    EXPECT_EQ(status(), "History will appear after the next change.");
}

// Restoring asks first, with the question and the hint in the box, and
// Restore content as a plain button: Cancel, the default that Return
// presses, restores nothing; a click on Restore content restores.
TEST_F(ItemHistorySheetTest, RestoringAsksWithRestoreAsAPlainButton)
{
    answerHistory({revision(3, std::nullopt, {"title"}, "Old", "")});
    ItemHistorySheet& shown = open();
    runTask(shown.load());
    shown.toggle(shown.revisions().first());
    const QString restoreCall = QStringLiteral("POST /api/v1/items/it1/history/3/restore");
    Item restored = stored();
    restored.title = QStringLiteral("Old");
    restored.version = 9;
    service.answer(restoreCall, 200, compact(restored.toJson().toObject()));
    // Presses the restore button of the open entry and returns the question box, or null when the
    // entry is missing. The click has to return while the box is still open, so a box run in its
    // own blocking event loop would stall the test here.
    const auto ask = [&]() -> QMessageBox* {
        QWidget* shownEntry = entry(3);
        if (!shownEntry)
            return nullptr;
        QTest::mouseClick(shownEntry->findChild<QPushButton*>("item.history.restore"), Qt::LeftButton);
        return sheet->findChild<QMessageBox*>(QStringLiteral("item.history.confirm"));
    };

    QMessageBox* box = ask();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), L10n::Item::History::confirm());
    EXPECT_EQ(box->informativeText(), L10n::Item::History::hint());
    auto* confirm = box->findChild<QPushButton*>(QStringLiteral("item.history.confirm.confirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), L10n::Item::History::restore());
    EXPECT_NE(ZazorButtonRoles::of(confirm), ZazorButtonRole::destructive) << "restoring is no deletion";
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("item.history.confirm.cancel")), Qt::LeftButton);
    // Gives a request sent by mistake the chance to be counted before the check for zero.
    settle();
    EXPECT_EQ(service.count(restoreCall), 0);

    // Cancel leaves the entry open, so the question can be asked again without another toggle.
    box = ask();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton(), box->findChild<QPushButton*>(QStringLiteral("item.history.confirm.cancel")));
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("item.history.confirm.confirm")), Qt::LeftButton);
    // The request may go out after the click has returned, so its count is awaited, for at most
    // 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.count(restoreCall) == 1; }, 2000));
}

// A restore that fails gives the button back and says so.
TEST_F(ItemHistorySheetTest, AFailedRestoreEnablesTheButtonAgain)
{
    answerHistory({revision(3, std::nullopt, {"title"}, "Old", "")});
    ItemHistorySheet& shown = open();
    runTask(shown.load());
    shown.toggle(shown.revisions().first());
    service.answer("POST /api/v1/items/it1/history/3/restore", 500, R"({"error":{"code":"down","message":"down"}})");
    // Starts the restore directly, without the question box that the button brings up.
    shown.restoreSelected();
    // The failure may already have arrived at this point, so either state is accepted.
    EXPECT_TRUE(shown.isRestoring() || shown.failure().has_value());
    settle();
    // Ends as soon as the restore does, and after 20 rounds at the latest, so a restore that hangs
    // fails the check below instead of blocking the run.
    for (int i = 0; i < 20 && shown.isRestoring(); ++i)
        settle();
    EXPECT_FALSE(shown.isRestoring());
    EXPECT_TRUE(shown.failure().has_value());
    settle();
    ASSERT_NE(entry(3), nullptr);
    // Looked up anew, since the entries may have been rebuilt when the failure came in.
    auto* restore = entry(3)->findChild<QPushButton*>("item.history.restore");
    ASSERT_NE(restore, nullptr);
    EXPECT_TRUE(restore->isEnabled());
}

// Done closes the sheet while a restore waits for the service; the restore
// still ends and stores the restored item, also when the card itself has
// closed behind the sheet.
TEST_F(ItemHistorySheetTest, DoneClosesTheSheetWhileARestoreGoesOn)
{
    for (const bool cardCloses : {false, true}) {
        SCOPED_TRACE(cardCloses ? "card closes too" : "card stays");
        stored();
        answerHistory({revision(3, std::nullopt, {"title"}, "Old", "")});
        Item restored = stored();
        restored.title = QStringLiteral("Old");
        restored.version = 9;
        service.answer("POST /api/v1/items/it1/history/3/restore", 200, compact(restored.toJson().toObject()));
        const QString restoreCall = QStringLiteral("POST /api/v1/items/it1/history/3/restore");
        SharedOutcome<bool> answer;
        service.held.insert(restoreCall, answer);
        // The service counts over both passes of the loop: this is 0 in the first and 1 in the
        // second, so waiting for a fixed count of 1 would pass at once the second time.
        const int before = service.count(restoreCall);

        model = std::make_unique<ItemCardModel>(stored(), *data, data->client());
        QWidget window;
        window.show();
        SheetHost host(&window);
        // The host's callback creates the sheet, and this pointer turns null when the sheet is
        // destroyed, which is what the check after closing relies on.
        QPointer<ItemHistorySheet> shown;
        host.present(QStringLiteral("history"), [&] { return shown = new ItemHistorySheet(*model); });
        ASSERT_TRUE(shown);
        runTask(shown->load());
        shown->toggle(shown->revisions().first());
        shown->restoreSelected();
        // The request must have reached the service before Done is clicked; otherwise the test
        // would not show a restore outliving its sheet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(restoreCall) > before; }, 2000));

        host.dialog()->findChild<QPushButton*>("item.history.done")->click();
        settle();
        EXPECT_FALSE(host.isPresented());
        // The closed sheet is gone before the answer comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shown);
        // With the sheet already gone, this takes away the model too while the answer is still
        // held, so storing the restored item can depend on neither.
        if (cardCloses)
            model.reset();
        answer.resolve(true);
        settle();
        service.held.remove(restoreCall);
        EXPECT_EQ(storedItem().title, "Old");
        // Ends the model of the pass in which the card stayed; where the card has closed, the
        // pointer is already empty and this does nothing.
        model.reset();
    }
}

}  // namespace item_history_sheet_test

namespace item_history_sheet_test {

// The sheet opens wide enough for its whole title beside its Done button,
// in each language, and its window and dialog are named by that title.
TEST_F(ItemHistorySheetTest, TheSheetOpensWithItsWholeTitle)
{
    answerHistory({});
    model = std::make_unique<ItemCardModel>(stored(), *data, data->client());
    for (const char* language : {"en", "ru", "kk"}) {
        SCOPED_TRACE(language);
        // Set before the sheet is built, so the sheet and the expected title below are both made
        // in this language.
        const LanguageScope scope(QString::fromLatin1(language));
        QWidget window;
        window.resize(1000, 800);
        window.show();
        SheetHost host(&window);
        // Each pass presents a new sheet on the one shared model. The host is declared after the
        // window and is therefore destroyed before it.
        host.present(QStringLiteral("history"), [this] { return new ItemHistorySheet(*model); });
        settle();
        ASSERT_TRUE(host.dialog());
        auto* title = host.dialog()->findChild<ElidedLabel*>(QStringLiteral("sheet.title"));
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->isElided()) << title->shownText().toStdString();
        EXPECT_EQ(title->shownText(), L10n::Item::History::title());
        EXPECT_EQ(host.dialog()->windowTitle(), L10n::Item::History::title());
        // The accessible name is checked apart from the window title because it is what a screen
        // reader announces for the dialog.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(host.dialog())->text(QAccessible::Name),
                  L10n::Item::History::title());
    }
}

}  // namespace item_history_sheet_test
