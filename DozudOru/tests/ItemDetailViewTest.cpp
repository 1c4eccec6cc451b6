/*
 * Drives a live item card through clicks, keys and setters, and checks what it shows, what a
 * screen reader is told and what lands in the outbox. A fixture test opens a card on one stored
 * item, acts on widgets found by object name, calls settle() where an effect arrives later, then
 * reads the widgets, the model or the outbox. The card, the local store, the canned service
 * answers, the defaults and the notifications object are shared with the base fixture, so answers
 * and defaults must be in place before the step that reads them. The plain TEST cases at the end
 * need no card: they call static rules with fixed UTC dates and numbers.
 */
#include "DozudOru/app/ItemNoteEditor.h"
#include "DozudOru/itemcard/ItemAttachmentsSection.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/ItemMarksSection.h"
#include "DozudOru/itemcard/ItemStepsSection.h"
#include "design-system/ui/GrowingTextField.h"
#include "DozudOru/islands/NotificationPermissionSheet.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/sheets/CustomRepeatSheet.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ActionMenu.h"
#include "DozudOru/tests/ItemCardFixture.h"
#include "api/items/FilesConfig.h"
#include "l10n/generated/Common.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Item.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace item_detail_view_test {

using namespace app_data_fixture;
using item_card_fixture::ItemCardTest;
using Field = ItemDetailView::Field;

class ItemDetailViewTest : public ItemCardTest {
protected:
    // Turns null by itself when the card is destroyed, so a test may delete the card halfway to
    // check what its teardown saves.
    QPointer<ItemDetailView> view;
    // The callback set in open() only counts and leaves the card alive, so a test can go on
    // reading its widgets after the card has asked to close.
    int closes = 0;

    // Deleting null does nothing, so this also holds when no card was opened or the test has
    // already deleted it.
    void closeCard() override { delete view; }

    // Gives back a card without a parent widget, so nothing in Qt's object tree deletes it;
    // closeCard() or the test does. The reference is good only until then. A second open()
    // overwrites the pointer, so a test that opens several cards deletes view between them, as the
    // reminders loop does.
    ItemDetailView& open(const Item& item)
    {
        auto* model = new ItemCardModel(item, *data, data->client());
        view = new ItemDetailView(model, nullptr);
        view->onClose = [this] { ++closes; };
        // Observation starts after the view and its onClose are in place, and settle() follows so
        // that tests begin with a card that has caught up with the store.
        model->startObservation();
        settle();
        return *view;
    }

    // A change made elsewhere: stored straight into the local store.
    void changeElsewhere(std::function<void(Item&)> change)
    {
        // The item must already be in the store, since the result is dereferenced at once. The
        // copy is changed and written back whole, so the card learns of the change through the
        // store and not through its own setters.
        Item item = *data->store().item(QStringLiteral("it1"));
        change(item);
        // Raised after the caller's change, so the stored item counts as newer than the one the
        // card was opened with.
        item.version += 1;
        data->store().upsertItem(item);
        settle();
    }
};

TEST_F(ItemDetailViewTest, TypedTitleSurvivesRemoteChangesAndIsSavedWhenTheFocusLeaves)
{
    ItemDetailView& card = open(stored());
    auto* field = card.findChild<GrowingTextField*>(QStringLiteral("item.title"));
    ASSERT_NE(field, nullptr);

    card.setFocus(Field::title());
    // Clearing the field first makes the typed keys the whole title; otherwise they would mix with
    // the stored one.
    field->setText(QString());
    QTest::keyClicks(field, QStringLiteral("Feed the cat"));
    EXPECT_EQ(card.title(), QStringLiteral("Feed the cat"));
    auto* barTitle = card.findChild<QLabel*>(QStringLiteral("item.barTitle"));
    ASSERT_NE(barTitle, nullptr);
    EXPECT_EQ(barTitle->text(), QStringLiteral("Feed the cat")) << "the bar follows the typing";

    // One remote change touches both the field being typed in and one that is not. The title has
    // to hold while the notes follow, which shows that the protection works field by field and
    // does not freeze the whole card.
    changeElsewhere([](Item& item) {
        item.title = QStringLiteral("Renamed by Mum");
        item.notes = QStringLiteral("new note from Mum");
    });
    EXPECT_EQ(field->text(), QStringLiteral("Feed the cat"));
    EXPECT_EQ(barTitle->text(), QStringLiteral("Feed the cat"));
    EXPECT_EQ(card.notes(), QStringLiteral("new note from Mum")) << "the closed note follows the item";
    // Typing alone queues nothing, and neither does the remote change; the write belongs to the
    // focus change that follows.
    EXPECT_TRUE(outbox(*data).isEmpty());

    // Moving the focus does two things at once: it commits the title that was left and makes steps
    // the field reported as being edited.
    card.setFocus(Field::newStep());
    EXPECT_EQ(lastFields().value("title").toString(), QStringLiteral("Feed the cat"));
    EXPECT_EQ(card.model().editingField(), EditingField::steps);
}

// The bar shows the card's title whether the pixel world is on or off; who
// else is on the card reads in the accent colour, symbol and words alike.
TEST_F(ItemDetailViewTest, TheBarTitleStaysWithThePixelWorldAndEditorsReadInTheAccent)
{
    service.answer("POST /api/v1/items/it1/editing", 200,
                   R"({"editors":[{"userId":"u2","name":"Ana","field":"notes","since":"2026-01-15T09:00:00Z"}]})");
    ItemDetailView& card = open(stored());
    card.show();
    card.model().startPresence();
    settle();
    auto* barTitle = card.findChild<QLabel*>(QStringLiteral("item.barTitle"));
    ASSERT_NE(barTitle, nullptr);
    EXPECT_EQ(barTitle->text(), stored().title);
    EXPECT_TRUE(barTitle->isVisibleTo(&card));
    // Flipped on the open card and read back without settle(), so the title has to stay through
    // the switch itself and not merely return after queued work.
    PixelWorldSetting::setEnabled(true);
    EXPECT_TRUE(barTitle->isVisibleTo(&card));
    EXPECT_EQ(barTitle->text(), stored().title);
    PixelWorldSetting::setEnabled(false);
    EXPECT_TRUE(barTitle->isVisibleTo(&card));

    auto* editor = card.findChild<QLabel*>(QStringLiteral("item.editor.text"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(QPalette::WindowText), Theme::accent().current());
    // Presence was started by hand in this test, so it is ended by hand before the card goes.
    card.model().stopPresence();
}

// A done item's title keeps the text colour, with a muted line through it
// (not the font's strike-out, which would take the text colour).
TEST_F(ItemDetailViewTest, ADoneTitleKeepsItsColourUnderAMutedStrikeLine)
{
    ItemDetailView& card = open(stored([](Item& item) { item.status = ItemStatus::done; }));
    auto* title = card.findChild<GrowingTextField*>(QStringLiteral("item.title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->palette().color(QPalette::Text), Theme::text().current());
    EXPECT_FALSE(title->font().strikeOut());
    // The line is compared as a dynamic colour and not as a resolved one, so it stays tied to the
    // theme in either appearance.
    EXPECT_EQ(title->strikeLine(), std::optional<DynamicColor>(Theme::textMuted()));

    // Reopened from elsewhere, the item must lose the line altogether: an empty optional, not a
    // line in another colour.
    changeElsewhere([](Item& item) { item.status = ItemStatus::open; });
    EXPECT_EQ(title->palette().color(QPalette::Text), Theme::text().current());
    EXPECT_EQ(title->strikeLine(), std::nullopt);
}

// A long title or step shows whole, the field growing over as many lines as
// it wraps to; a line break pasted into the title joins its lines and ends
// the editing.
TEST_F(ItemDetailViewTest, ALongTitleAndStepShowWholeOverSeveralLines)
{
    const QString longText = QStringLiteral("Water the plants on the balcony and the ones in the kitchen before the "
                                            "weekend trip starts on Friday");
    ItemDetailView& card = open(stored([&](Item& item) {
        item.title = longText;
        item.steps = QList<ItemStep>{{QStringLiteral("a"), longText}};
    }));
    // Wrapping depends on the width, so a narrow one is fixed before the card is laid out; at 360
    // wide the hundred characters cannot fit on one line.
    card.resize(360, 900);
    card.show();
    settle();
    auto* title = card.findChild<GrowingTextField*>(QStringLiteral("item.title"));
    GrowingTextField* step = card.findChild<ItemStepsSection*>()->stepField(QStringLiteral("a"));
    ASSERT_TRUE(title && step);
    for (GrowingTextField* field : {title, step}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->text(), longText);
        EXPECT_GT(field->lineCount(), 1);
        // Height and scroll bar policy are checked together: a field that is too low would hide
        // lines, and with the bar off nothing would hint at them. Three lines at a spacing of 16,
        // for example, need a height of at least 48.
        EXPECT_GE(field->height(), field->lineCount() * field->fontMetrics().lineSpacing());
        EXPECT_EQ(field->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    card.setFocus(Field::title());
    title->moveCursor(QTextCursor::End);
    // Only the break is dropped; the space after it stays and separates the joined words. Focus is
    // expected to be gone because the break also acts as the end of the editing.
    title->insertPlainText(QStringLiteral("\n and back"));
    EXPECT_EQ(card.title(), longText + QStringLiteral(" and back"));
    EXPECT_FALSE(card.focus().has_value());
    EXPECT_EQ(title->text(), longText + QStringLiteral(" and back"));
}

// A done step's date line reads in the muted colour, in either appearance
// as it changes, and its text starts where the step's text does; the check
// and the handle stand at the middle of the row's height.
TEST_F(ItemDetailViewTest, ADoneStepsDateLineIsMutedUnderItsTextInACentredRow)
{
    // Given in local time and stored as UTC, so the step reads as done on 14 January at 9:30 in
    // whatever zone the test runs.
    const QDateTime done = QDateTime(QDate(2026, 1, 14), QTime(9, 30), Qt::LocalTime).toUTC();
    ItemDetailView& card = open(stored([&](Item& item) {
        item.steps = QList<ItemStep>{{QStringLiteral("a"), QStringLiteral("Buy seeds"), true, done}};
    }));
    card.resize(420, 900);
    card.show();
    settle();
    GrowingTextField* field = card.findChild<ItemStepsSection*>()->stepField(QStringLiteral("a"));
    ASSERT_NE(field, nullptr);
    // The field sits directly in its row, so its parent leads to the date line, the check and the
    // handle of this step and no other.
    QWidget* row = field->parentWidget();
    auto* line = row->findChild<QLabel*>(QStringLiteral("doneAt"));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->font(), TypeScale::font(TypeScale::Style::footnote));
    // Each preference is set on the open card, so a colour resolved once when the label was built
    // would fail in one of the two rounds.
    for (const auto preference : {Appearance::Preference::light, Appearance::Preference::dark}) {
        Appearance::instance().setPreference(preference);
        SCOPED_TRACE(int(preference));
        EXPECT_EQ(line->palette().color(QPalette::WindowText), Theme::textMuted().current());
    }
    // The appearance is one instance shared by the whole test program; left on dark, it would
    // carry over into later tests.
    Appearance::instance().setPreference(Appearance::Preference::system);

    // Where the first ink of a widget's text lies, in the row's coordinates.
    const auto inkStart = [row](QWidget* widget) {
        const QImage picture = widget->grab().toImage();
        // Starts at the full width and can only shrink, since the inner loop runs no further than
        // the best column so far. A picture without ink therefore yields its right edge, which the
        // comparison below would reject.
        int left = picture.width();
        for (int y = 0; y < picture.height(); ++y) {
            // The last pixel of each row serves as its background, which relies on the text not
            // reaching the right edge.
            const QColor ground = picture.pixelColor(picture.width() - 1, y);
            for (int x = 0; x < left; ++x) {
                const QColor at = picture.pixelColor(x, y);
                // Lightness runs from 0 to 255; a difference above 60 skips the faint fringe of
                // smoothed glyphs and still catches muted text.
                if (std::abs(at.lightness() - ground.lightness()) > 60)
                    left = x;
            }
        }
        // The grabbed picture counts device pixels while widgets use logical ones: column 30 at a
        // ratio of 2 is 15 in the widget. Mapping into the row then makes two widgets with
        // different offsets comparable.
        return widget->mapTo(row, QPoint(int(left / picture.devicePixelRatioF()), 0)).x();
    };
    // Both values are whole numbers, so the tolerance lets a difference of 1 pass and stops 2.
    EXPECT_NEAR(inkStart(line), inkStart(field), 1.5);
    const int middle = row->rect().center().y();
    for (const char* name : {"check", "handle"}) {
        SCOPED_TRACE(name);
        // Only direct children will do, because geometry() is relative to the parent and is
        // compared with the middle of the row's own rectangle.
        auto* part = row->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(part, nullptr);
        EXPECT_NEAR(part->geometry().center().y(), middle, 1);
    }
}

TEST_F(ItemDetailViewTest, AnOpenNoteIsKeptAgainstRemoteChangesAndSavedWhenTheCardCloses)
{
    ItemDetailView& card = open(stored());
    card.show();
    settle();
    card.findChild<QPushButton*>(QStringLiteral("item.note.edit"))->click();
    EXPECT_TRUE(card.noteFocused());
    EXPECT_EQ(card.model().editingField(), EditingField::notes);
    // A screen reader reads the open note by its section's heading.
    auto* text = card.findChild<QTextEdit*>(QStringLiteral("item.note.editor"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name), QStringLiteral("Note"));
    card.setNotes(QStringLiteral("rain water, not tap water"));

    // The remote text arrives while the editor is open and holds unsaved words, which must win.
    changeElsewhere([](Item& item) { item.notes = QStringLiteral("overwritten"); });
    EXPECT_EQ(card.notes(), QStringLiteral("rain water, not tap water"));

    // Hiding the card is enough to save the note; the card is not destroyed here, unlike in the
    // title test that follows.
    card.hide();
    settle();
    // Stops the test here if nothing was queued, before lastFields() is asked for the fields of a
    // change.
    ASSERT_FALSE(outbox(*data).isEmpty());
    EXPECT_EQ(lastFields().value("notes").toString(), QStringLiteral("rain water, not tap water"));
}

TEST_F(ItemDetailViewTest, ATitleBeingTypedIsSavedWhenTheCardIsTakenDown)
{
    ItemDetailView& card = open(stored());
    card.show();
    settle();
    card.setFocus(Field::title());
    card.setTitle(QStringLiteral("Typed before closing"));
    // The focus is still in the title, so no focus change has saved it. The outbox is read
    // straight after the delete with no settle(), so the teardown itself has to queue the text.
    delete view;
    ASSERT_FALSE(outbox(*data).isEmpty());
    EXPECT_EQ(lastFields().value("title").toString(), QStringLiteral("Typed before closing"));
}

TEST_F(ItemDetailViewTest, ARefusedStepKeepsItsTextAndAnAcceptedOneEmptiesTheField)
{
    ItemDetailView& card = open(stored());
    // A title of 2001 characters is refused. The text must stay in the field so that the user can
    // shorten it, and a notice tells that it was not taken.
    card.setNewStep(QString(2001, QLatin1Char('x')));
    card.commitNewStep(true, true);
    EXPECT_EQ(card.newStep().size(), 2001);
    EXPECT_TRUE(data->notice().has_value());

    card.setNewStep(QStringLiteral("  Fill the can "));
    card.commitNewStep(true, true);
    // The field is emptied and keeps the focus at once, before settle(), so the next step can be
    // typed without another click.
    EXPECT_TRUE(card.newStep().isEmpty());
    EXPECT_EQ(card.focus(), Field::newStep());
    settle();
    // One step after two attempts shows that the refused one left nothing behind. The outer spaces
    // are trimmed on the way: "  Fill the can " is stored as "Fill the can".
    ASSERT_EQ(card.model().item().allSteps().size(), 1);
    EXPECT_EQ(card.model().item().allSteps().first().title, QStringLiteral("Fill the can"));
}

// A screen reader reads the card's title field and each step's button by
// what they are for, never by an identifier; a step's field reads as its
// title, and a filled step is described by nothing rather than by the hint
// of an empty one.
TEST_F(ItemDetailViewTest, ScreenReadersNameTheTitleAndEachStepWithItsButton)
{
    ItemDetailView& card = open(stored([](Item& item) {
        ItemStep open{QStringLiteral("a"), QStringLiteral("Buy seeds")};
        ItemStep done{QStringLiteral("b"), QStringLiteral("Dig the bed")};
        done.done = true;
        item.steps = QList<ItemStep>{open, done};
    }));
    auto* steps = card.findChild<ItemStepsSection*>();
    ASSERT_NE(steps, nullptr);
    // Answers "(missing)" when the widget or its interface is absent. Several cases expect an
    // empty string, and an empty answer for a missing widget would let them pass.
    const auto spoken = [](QWidget* widget, QAccessible::Text text) {
        QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        return accessible ? accessible->text(text) : QStringLiteral("(missing)");
    };
    const auto checkOf = [&](const QString& stepId) {
        return steps->stepField(stepId)->parentWidget()->findChild<QToolButton*>(QStringLiteral("check"));
    };
    struct Case {
        QWidget* widget;
        QString name;
        QString description;
    };
    // The step fields expect neither name nor description, because their text is read as the
    // value, which is checked after the loop.
    const QList<Case> cases{
        {card.findChild<GrowingTextField*>(QStringLiteral("item.title")), L10n::Item::Card::titlePlaceholder(),
         L10n::Item::Card::titlePlaceholder()},
        {card.findChild<QLineEdit*>(QStringLiteral("item.newStep")), L10n::Item::Card::addStep(),
         L10n::Item::Card::nextStep()},
        {steps->stepField(QStringLiteral("a")), QString(), QString()},
        {steps->stepField(QStringLiteral("b")), QString(), QString()},
        {checkOf(QStringLiteral("a")), QStringLiteral("Mark “Buy seeds” done"), QString()},
        {checkOf(QStringLiteral("b")), QStringLiteral("Back to work: “Dig the bed”"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(spoken(c.widget, QAccessible::Name), c.name);
        EXPECT_EQ(spoken(c.widget, QAccessible::Description), c.description);
    }
    EXPECT_EQ(spoken(steps->stepField(QStringLiteral("a")), QAccessible::Value), QStringLiteral("Buy seeds"));
    // Emptied, a step's field shows its hint again.
    GrowingTextField* first = steps->stepField(QStringLiteral("a"));
    // Emptied by selection and key press, the way a user does it, so the description has to follow
    // the editing itself.
    first->selectAll();
    QTest::keyClick(first, Qt::Key_Delete);
    EXPECT_EQ(spoken(first, QAccessible::Description), L10n::Item::Card::addStep());
    // The button names the title as it is typed; the field keeps its step's
    // identifier for the tools that look it up.
    QTest::keyClicks(first, QStringLiteral("Buy bulbs"));
    // Read while the focus is still in the field, so the button's name has to come from the text
    // being typed and not wait for a save.
    EXPECT_EQ(spoken(checkOf(QStringLiteral("a")), QAccessible::Name), QStringLiteral("Mark “Buy bulbs” done"));
    EXPECT_EQ(first->objectName(), QStringLiteral("item.step.a"));
}

// A step's menu only deletes it; screen readers move it by one place with
// the row's own actions, which do nothing past either end.
TEST_F(ItemDetailViewTest, ScreenReadersMoveAStepByOnePlace)
{
    ItemDetailView& card = open(stored([](Item& item) {
        item.steps = QList<ItemStep>{{QStringLiteral("a"), QStringLiteral("Buy seeds")},
                                     {QStringLiteral("b"), QStringLiteral("Dig the bed")}};
    }));
    auto* steps = card.findChild<ItemStepsSection*>();
    ASSERT_NE(steps, nullptr);
    // Reads the order from the model and not from the rows, so a move that only shifted widgets
    // would not count.
    const auto order = [&] {
        QStringList ids;
        for (const ItemStep& step : card.model().item().allSteps())
            ids << step.id;
        return ids;
    };
    // Looks the row up afresh on each call, so it does not hold on to a row across a move. A
    // failed ASSERT leaves only this lambda, not the test, so the order checks after it still run.
    const auto act = [&](const QString& stepId, const QString& action) {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(steps->stepField(stepId)->parentWidget());
        ASSERT_TRUE(row && row->actionInterface());
        ASSERT_TRUE(row->actionInterface()->actionNames().contains(action));
        row->actionInterface()->doAction(action);
    };
    EXPECT_NE(ActionMenu::find(steps, "item.step.delete"), nullptr);
    EXPECT_EQ(ActionMenu::find(steps, "item.step.moveUp"), nullptr);
    EXPECT_EQ(ActionMenu::find(steps, "item.step.moveDown"), nullptr);
    // Walks through both ends: a is first, so up changes nothing; down gives b, a; down again
    // meets the end and changes nothing; up restores a, b. There is no settle() between, so the
    // model has to reorder at once.
    act(QStringLiteral("a"), L10n::Common::moveUp());
    EXPECT_EQ(order(), (QStringList{"a", "b"}));
    act(QStringLiteral("a"), L10n::Common::moveDown());
    EXPECT_EQ(order(), (QStringList{"b", "a"}));
    act(QStringLiteral("a"), L10n::Common::moveDown());
    EXPECT_EQ(order(), (QStringList{"b", "a"}));
    act(QStringLiteral("a"), L10n::Common::moveUp());
    EXPECT_EQ(order(), (QStringList{"a", "b"}));
}

TEST_F(ItemDetailViewTest, DeletingAsksFirstThenClosesTheCard)
{
    ItemDetailView& card = open(stored());
    card.findChild<QPushButton*>(QStringLiteral("item.delete"))->click();
    auto* box = card.findChild<QMessageBox*>(QStringLiteral("item.deleteConfirm"));
    ASSERT_NE(box, nullptr);
    // The first click only asks; nothing may be queued before the confirmation.
    EXPECT_TRUE(outbox(*data).isEmpty());
    // The island list's box is the same one: the question as its text, no
    // stock icon, Delete in the danger colour.
    EXPECT_EQ(box->text(), L10n::Item::Card::DeleteConfirm::title());
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(ZazorButtonRoles::of(box->findChild<QPushButton*>(QStringLiteral("item.deleteConfirm.confirm"))),
              ZazorButtonRole::destructive);
    // Return answers Cancel, as in every confirmation of the card's helper.
    QTest::keyClick(box, Qt::Key_Return);
    // A widget given to deleteLater() goes only when its deferred delete event is handled, which
    // would otherwise wait for an event loop. Sending it here lets the next line tell a closed box
    // from one still open, and the second click is sure to find a new box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card.findChild<QMessageBox*>(QStringLiteral("item.deleteConfirm")), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(outbox(*data).isEmpty());
    card.findChild<QPushButton*>(QStringLiteral("item.delete"))->click();
    box = card.findChild<QMessageBox*>(QStringLiteral("item.deleteConfirm"));
    ASSERT_NE(box, nullptr);
    box->findChild<QPushButton*>(QStringLiteral("item.deleteConfirm.confirm"))->click();
    // The card asks to be closed exactly once, and the cancelled round before has added nothing to
    // the count.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(outbox(*data).last().value("op").toString(), QStringLiteral("delete"));
}

// "Turn on" of the reminders prompt asks the system at once on the plain
// card; with the pixel world it first explains in the permission sheet,
// whose "later" declines the prompt on every card.
TEST_F(ItemDetailViewTest, TurningRemindersOnGoesThroughThePermissionSheetInThePixelWorld)
{
    // With none no sheet is expected, so there is nothing to answer; the other two pick which of
    // the sheet's buttons is clicked.
    enum class Answer { none, enable, later };
    // Each row gives the setting, the answer, how many system requests the round adds and whether
    // the prompt ends up declined. Only "later" adds no request, and only it marks the prompt as
    // dismissed.
    const struct {
        bool pixel;
        Answer answer;
        int requests;
        bool dismissed;
    } cases[] = {{false, Answer::none, 1, false},
                 {true, Answer::enable, 1, false},
                 {true, Answer::later, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel << " answer " << int(c.answer));
        // Set before the card is opened, so each round starts from the state in which the prompt
        // shows: no dismissal stored, permission undecided and, below, an item with a due date.
        defaults->remove(QStringLiteral("remindersPrompt.dismissed"));
        defaults->setValue(QStringLiteral("world.pixel.enabled"), c.pixel);
        notifications.setAuthorization(NotificationCenter::Authorization::notDetermined);
        // The counter runs on through the rounds, so each one measures the difference from its own
        // start.
        const int before = notifications.requestCount();
        ItemDetailView& card = open(stored([](Item& item) {
            item.dueAt = QDateTime(QDate(2026, 1, 2), QTime(10, 30), Qt::UTC);
        }));
        card.show();
        settle();
        auto* prompt = card.findChild<QWidget*>(QStringLiteral("item.remindersPrompt"));
        ASSERT_TRUE(prompt && prompt->isVisibleTo(&card));
        card.findChild<QPushButton*>(QStringLiteral("item.remindersPrompt.enable"))->click();
        settle();
        // Without the pixel world no sheet may appear, so a missing dialog is a valid result and
        // leaves the sheet null, matching pixel being false.
        auto* host = card.findChild<SheetHost*>(QStringLiteral("item.sheets"));
        NotificationPermissionSheet* sheet =
            host->dialog() ? host->dialog()->findChild<NotificationPermissionSheet*>() : nullptr;
        EXPECT_EQ(sheet != nullptr, c.pixel);
        if (sheet) {
            EXPECT_EQ(notifications.requestCount(), before) << "nothing is asked before the sheet's answer";
            (c.answer == Answer::enable ? sheet->enableButton() : sheet->laterButton())->click();
            settle();
            // Accepts a dialog that is already gone as well as one that is merely hidden.
            EXPECT_FALSE(host->dialog() && host->dialog()->isVisible()) << "the sheet closes after either answer";
        }
        EXPECT_EQ(notifications.requestCount() - before, c.requests);
        EXPECT_EQ(card.remindersDismissed(), c.dismissed);
        EXPECT_FALSE(prompt->isVisibleTo(&card)) << "asked or declined, the prompt goes";
        // Ends this round's card before open() replaces the pointer; otherwise the old card would
        // stay alive beside the new one.
        delete view;
    }
}

// The prompt's bell takes the text colour of the appearance on screen, also
// when the appearance is switched while the card is open.
TEST_F(ItemDetailViewTest, TheRemindersPromptsBellFollowsTheAppearance)
{
    defaults->remove(QStringLiteral("remindersPrompt.dismissed"));
    notifications.setAuthorization(NotificationCenter::Authorization::notDetermined);
    ItemDetailView& card = open(stored([](Item& item) {
        item.dueAt = QDateTime(QDate(2026, 1, 2), QTime(10, 30), Qt::UTC);
    }));
    card.show();
    settle();
    auto* bell = card.findChild<QLabel*>(QStringLiteral("item.remindersPrompt.symbol"));
    ASSERT_TRUE(bell && bell->isVisibleTo(&card));
    // The glyph's colour: that of its most covered pixel, within what
    // rounding its coverage leaves.
    const auto ink = [bell] {
        const QImage image = bell->pixmap().toImage();
        // Starts fully transparent, so an empty picture returns an alpha of 0 and fails the check
        // for more than 200.
        QColor most(Qt::transparent);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > most.alpha())
                    most = image.pixelColor(x, y);
        return most;
    };
    // Two different preferences follow each other on the open card, so at least one of them is a
    // real switch from the appearance it was opened with.
    for (const Appearance::Preference preference : {Appearance::Preference::dark, Appearance::Preference::light}) {
        SCOPED_TRACE(preference == Appearance::Preference::dark ? "dark" : "light");
        Appearance::instance().setPreference(preference);
        const QColor drawn = ink();
        const QColor wanted = Theme::text().current();
        // Guards the colour comparison: the channels of a barely covered pixel say little about
        // the colour it was drawn in.
        EXPECT_GT(drawn.alpha(), 200);
        for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue})
            EXPECT_NEAR((drawn.*channel)(), (wanted.*channel)(), 3);
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
    delete view;
}

TEST_F(ItemDetailViewTest, MarksShowOnlyForRepeatingItemsOutsidePrivateIslands)
{
    Space secret;
    secret.id = QStringLiteral("s1");
    secret.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    secret.encMode = QStringLiteral("private");
    // Registered up front, but the card learns that the island is private only when loadSpaces()
    // runs below, which gives the test a before and an after.
    service.answer("GET /api/v1/spaces", 200,
                   QJsonDocument(QJsonObject{{"items", QJsonArray{secret.toJson()}}}).toJson());

    ItemDetailView& card = open(stored([](Item& item) {
        item.recurrence = Recurrence{.freq = Recurrence::Freq::daily, .interval = 1};
        item.dueAt = QDateTime(QDate(2026, 1, 20), QTime(18, 0), Qt::UTC);
    }));
    auto* marks = card.findChild<ItemMarksSection*>();
    ASSERT_NE(marks, nullptr);
    // This card is never shown, so isVisible() would be false throughout. isVisibleTo() tells
    // whether the widget would appear once the card did. It is asked of the section's parent,
    // which is hidden along with the marks.
    EXPECT_TRUE(marks->parentWidget()->isVisibleTo(&card)) << "the island is not known yet";

    runTask(card.model().loadSpaces());
    EXPECT_FALSE(marks->parentWidget()->isVisibleTo(&card));
    auto* files = card.findChild<ItemAttachmentsSection*>();
    // Asked relative to the files section, so the answer concerns the private hint alone and not
    // whatever encloses the section.
    EXPECT_TRUE(files->findChild<QWidget*>(QStringLiteral("item.files.private"))->isVisibleTo(files));
}

TEST_F(ItemDetailViewTest, TheCustomRepeatEditorSavesItsRuleUnchanged)
{
    ItemDetailView& card = open(stored());
    card.show();
    settle();
    ASSERT_TRUE(ActionMenu::trigger(&card, QStringLiteral("item.repeat.custom")));
    settle();
    CustomRepeatSheet* sheet = nullptr;
    // Searches from the application's windows and not from the card, so it does not matter which
    // widget the sheet's window belongs to.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!sheet)
            sheet = top->findChild<CustomRepeatSheet*>();
    }
    ASSERT_NE(sheet, nullptr);
    // Taken before done(), since the sheet may be gone afterwards. Nothing is changed in between,
    // so the saved rule must equal what the sheet offered on opening.
    const Recurrence rule = sheet->makeRecurrence();
    sheet->done();
    settle();
    const QJsonObject fields = lastFields();
    EXPECT_EQ(fields.value("recurrence"), rule.toJson());
    EXPECT_TRUE(fields.contains("dueAt")) << "an undated item is due today";
}

TEST(ItemMarksRules, GridStartsOnTheWeeksFirstDayAndCoversSixWeeks)
{
    // The 2 makes Monday the first day of the week, as the expected dates show.
    const Calendar monday(QTimeZone::utc(), 2);
    struct Case {
        QDate anchor;
        QDate firstDay;
    };
    // June 2026 begins on a Monday, March 2026 on a Sunday.
    for (const Case& each : {Case{QDate(2026, 6, 17), QDate(2026, 6, 1)}, Case{QDate(2026, 3, 10), QDate(2026, 2, 23)}}) {
        const QList<QDateTime> days =
            ItemMarksSection::gridDays(QDateTime(each.anchor, QTime(12, 0), Qt::UTC), monday);
        // Six weeks of seven days, the first included, so the last lies 41 days on: 1 June leads
        // to 12 July. 1 March 2026 is a Sunday and belongs to the week of Monday 23 February, so
        // that grid runs from there to 5 April.
        ASSERT_EQ(days.size(), 42);
        EXPECT_EQ(monday.date(days.first()), each.firstDay);
        EXPECT_EQ(monday.date(days.last()), each.firstDay.addDays(41));
    }
    // Month and day carry no leading zeros, so anything that looks a mark up by this key must
    // write them the same way.
    EXPECT_EQ(ItemMarksSection::dayKey(QDateTime(QDate(2026, 3, 7), QTime(8, 0), Qt::UTC), monday),
              QStringLiteral("2026-3-7"));
}

TEST(ItemMarksRules, UpcomingOccurrences)
{
    Item open;
    // The due date is the dividing line for the marks below: day 12 lies after it, days 1 and 9
    // before it.
    open.dueAt = QDateTime(QDate(2026, 3, 10), QTime(18, 0), Qt::UTC);
    Item done = open;
    done.status = ItemStatus::done;
    const auto mark = [](ItemMarkOutcome outcome, int day) {
        return ItemMark{QDateTime(QDate(2026, 3, day), QTime(18, 0), Qt::UTC), outcome, std::nullopt, std::nullopt};
    };
    // A planned mark counts as upcoming even before the due date and on a done item; the outcome
    // alone decides.
    EXPECT_TRUE(ItemMarksSection::isUpcoming(mark(ItemMarkOutcome::planned, 1), done));
    // A mark without an outcome depends on the item: on day 12, after the due date, it is upcoming
    // while the item is open and no longer once it is done.
    EXPECT_TRUE(ItemMarksSection::isUpcoming(mark(ItemMarkOutcome::none, 12), open));
    EXPECT_FALSE(ItemMarksSection::isUpcoming(mark(ItemMarkOutcome::none, 12), done));
    EXPECT_FALSE(ItemMarksSection::isUpcoming(mark(ItemMarkOutcome::missed, 9), open));
}

TEST(ItemAttachmentsRules, APickTakesAtMostTheRoomLeftButAlwaysOne)
{
    const FilesConfig five{true, 5, 25};
    // Five allowed less three present leaves 2. With five present the difference is 0 and is
    // raised to 1, and with no configuration known the answer is 1 too, so a caller can rely on at
    // least one.
    EXPECT_EQ(ItemAttachmentsSection::photoRoom(five, 3), 2);
    EXPECT_EQ(ItemAttachmentsSection::photoRoom(five, 5), 1);
    EXPECT_EQ(ItemAttachmentsSection::photoRoom(std::nullopt, 0), 1);
}

}  // namespace item_detail_view_test
