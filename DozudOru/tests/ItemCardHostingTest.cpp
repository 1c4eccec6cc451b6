/*
 * Drives the item card and its sheets as real Qt widgets against a canned service, and checks what
 * the user sees, what the model holds and which requests went out. A test sets the service's
 * answers first, builds an item, opens a card or a single section on it, acts through clicks,
 * events or model calls, and lets the event loop settle before it looks. The fixture keeps the
 * open card in one pointer that clears itself, so tests may delete a card and open another.
 * Widgets are found by object name or by type, which makes those names part of what is tested.
 */
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/booking/setup/ItemBookingSection.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/guests/EventGuestChatButton.h"
#include "DozudOru/guests/EventGuestsSection.h"
#include "DozudOru/itemcard/AssigneesSheet.h"
#include "DozudOru/itemcard/AttachmentViewer.h"
#include "DozudOru/itemcard/ItemAttachmentsSection.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/ItemLinks.h"
#include "DozudOru/itemcard/ItemScheduleRows.h"
#include "DozudOru/itemcard/QuickOption.h"
#include "DozudOru/itemcard/ItemStepsSection.h"
#include "DozudOru/islands/PressGuard.h"
#include "design-system/ui/GrowingTextField.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Islands.h"
#include "DozudOru/items/ItemTimeRows.h"
#include "DozudOru/sheets/DelegateItemSheet.h"
#include "DozudOru/tests/ItemCardFixture.h"
#include "api/records/ItemDraft.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "design-system/ui/SheetHost.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "design-system/ui/ActionMenu.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Guests.h"
#include "l10n/generated/Item.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LanguageScope.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtCore/QJsonArray>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace item_card_hosting_test {

using namespace app_data_fixture;
using namespace item_card_fixture;
using Field = ItemDetailView::Field;

// Searches the top-level widgets in turn, trying each window itself before its descendants,
// because a sheet or message box may be a window of its own or sit inside one. Visibility is not
// checked: a hidden widget of the type matches as well. It returns the first match, or null when
// there is none, so callers assert before they use it.
template <class T> T* findOnScreen()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(top))
            return found;
        if (auto* found = top->findChild<T*>())
            return found;
    }
    return nullptr;
}

// Holds at most one card at a time. The order is answers first, then open(), since opening already
// loads the islands. A test that opens several cards deletes the current one before the next,
// because open() overwrites the pointer without deleting what it held.
class CardHosting : public ItemCardTest {
protected:
    // A QPointer turns null when the card is deleted elsewhere, so a test may delete the card
    // itself and closeCard() then deletes null, which does nothing.
    QPointer<ItemDetailView> view;

    void closeCard() override { delete view; }

    // Wraps the islands in the {"items": [...]} body that the list request is answered with. It
    // has to run before the islands are loaded, so before open(); calling it afterwards leaves an
    // open card with the islands it already had.
    void answerSpaces(const QList<Space>& spaces)
    {
        QJsonArray items;
        for (const Space& space : spaces)
            items.append(space.toJson());
        service.answer("GET /api/v1/spaces", 200, QJsonDocument(QJsonObject{{"items", items}}).toJson());
    }

    // Builds the model, hangs a card on it without a session, and returns once the event loop has
    // settled. The card exists before the islands are loaded, so it also has to follow their
    // arrival; a test that needs them known beforehand builds its card by hand. The reference is
    // good until the card is deleted, by the test or by closeCard().
    ItemDetailView& open(const Item& item)
    {
        auto* model = new ItemCardModel(item, *data, data->client());
        view = new ItemDetailView(model, nullptr);
        // A handler that does nothing: a card asking to be closed finds something to call, and
        // deleting it stays with the fixture.
        view->onClose = [] {};
        model->startObservation();
        // Runs the load to its end, so the checks that follow see the islands and not a card still
        // waiting for them.
        runTask(model->loadSpaces());
        view->show();
        settle();
        return *view;
    }

    // A card with three steps, "a", "b" and "c" in that order.
    ItemDetailView& openWithSteps()
    {
        // The ids matter more than the titles: a drag carries the id as its payload, and the tests
        // compare the resulting order by id.
        return open(stored([](Item& item) {
            item.steps = QList<ItemStep>{{"a", "Fill the can", false, std::nullopt, std::nullopt},
                                         {"b", "Ferns", false, std::nullopt, std::nullopt},
                                         {"c", "Cacti", false, std::nullopt, std::nullopt}};
        }));
    }
};

// Each of the two refused cases differs from the offered one in a single value: the first in the
// encryption mode, the second in the kind of owner. A failure therefore tells which condition was
// dropped.
TEST_F(CardHosting, OnlyASharedPersonalIslandOffersToDelegate)
{
    struct Case {
        const char* ownerKind;
        const char* encMode;
        bool offered;
    };
    for (const Case& each : {Case{"user", "shared", true}, Case{"user", "private", false},
                             Case{"circle", "shared", false}}) {
        // The new answer goes in before the card opens, as the card reads its islands only while
        // opening.
        answerSpaces({island("s1", each.ownerKind, "acc1", each.encMode)});
        ItemDetailView& card = open(stored());
        auto* delegate = card.findChild<QAbstractButton*>(QStringLiteral("item.delegate"));
        ASSERT_NE(delegate, nullptr);
        // isVisibleTo() asks whether the button would show if the card did, so the result does not
        // depend on whether the window system has really put the window up.
        EXPECT_EQ(delegate->isVisibleTo(&card), each.offered) << each.ownerKind << " " << each.encMode;
        // Without this the next open() would overwrite the pointer, and the old card would stay
        // alive on screen beside the new one.
        delete view;
    }
}

// A row reads as its title in the text ink and its value at the far edge in
// the muted ink. The island and place rows ask under a visible title, one
// button per choice and Cancel, which Return presses.
TEST_F(CardHosting, TheIslandAndPlaceRowsAskUnderTheirOwnTitles)
{
    // Two shared islands and one private: s1 and s2 are expected among the choices below, p1 is
    // not.
    answerSpaces({island("s1", "user", "acc1"), island("s2", "circle", "family"), island("p1", "user", "acc1", "private")});
    PixelWorldSetting::setEnabled(true);
    // The setting is switched through a static call and would outlast this test. The guard
    // switches it off on every way out, including the early return of a failed ASSERT.
    const auto restore = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    ItemDetailView& card = open(stored());
    auto* row = card.findChild<QAbstractButton*>(QStringLiteral("item.space"));
    ASSERT_NE(row, nullptr);
    auto* title = row->findChild<QLabel*>(QStringLiteral("item.space.title"));
    auto* value = row->findChild<QLabel*>(QStringLiteral("item.space.value"));
    ASSERT_TRUE(title && value);
    EXPECT_EQ(title->text(), L10n::Item::Card::space());
    EXPECT_EQ(value->text(), QStringLiteral("s1"));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), Theme::text().current());
    EXPECT_EQ(value->palette().color(QPalette::WindowText), Theme::textMuted().current());
    EXPECT_TRUE(value->alignment().testFlag(Qt::AlignRight));
    // The label's right edge is measured in the row's own coordinates, with a little slack. In a
    // row 300 wide, a label flush with the edge ends at x = 299, and 298 still passes.
    EXPECT_GE(value->mapTo(row, value->rect().topRight()).x(), row->width() - 2) << "the value ends at the far edge";

    // Lists the choices by object name in the box's own order. Cancel has another role than
    // ActionRole, so it drops out and the lists below name the real choices only.
    const auto choicesOf = [](QMessageBox* box) {
        QStringList names;
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                names.append(button->objectName());
        return names;
    };
    // One line per row: the row to click, the box it must open, the question's text and the
    // choices. The expected titles come from the same generated strings as the interface, so the
    // test holds in whatever language it runs.
    const struct {
        const char* row;
        const char* box;
        QString title;
        QStringList choices;
    } cases[]{{"item.space", "item.spaceChoices", L10n::Item::Card::space(), {"item.space.s1", "item.space.s2"}},
              {"item.place", "item.placeChoices", L10n::Islands::places(),
               {"item.place.house", "item.place.left", "item.place.right"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Clears the guard before each click made by code, so that nothing kept from the click
        // before can bear on this one.
        PressGuard::reset();
        card.findChild<QAbstractButton*>(QString::fromLatin1(c.row))->click();
        auto* box = card.findChild<QMessageBox*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.title) << "the title shows as the question's text";
        EXPECT_EQ(choicesOf(box), c.choices);
        QTest::keyClick(box, Qt::Key_Return);
        // Widgets dismissed with deleteLater() go only when their deferred delete event is
        // delivered. Sending those events here makes the next lookup tell a box that is gone from
        // one merely waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(card.findChild<QMessageBox*>(QString::fromLatin1(c.box)), nullptr);
        // Return stood for Cancel, so the item must still be on the island it started on, after
        // the place question too.
        EXPECT_EQ(card.model().item().spaceId, QStringLiteral("s1"));
    }
    PressGuard::reset();
    // The same row once more, this time with a real choice: the move to s2 shows that the earlier
    // checks held because of Cancel and not because the box does nothing.
    row->click();
    card.findChild<QMessageBox*>(QStringLiteral("item.spaceChoices"))
        ->findChild<QPushButton*>(QStringLiteral("item.space.s2"))
        ->click();
    EXPECT_EQ(card.model().item().spaceId, QStringLiteral("s2"));
}

// Follows one delegation through the whole card: the typed step is saved, the delegate sheet comes
// up, the move is confirmed, and the card puts up the assignees sheet in its place. Each stage is
// checked before the next, because the later ones depend on it.
TEST_F(CardHosting, DelegatingAddsTheTypedStepThenTheAssigneesFollowTheMove)
{
    answerSpaces({island("s1", "user", "acc1", "shared"), island("f1", "circle", "family", "shared")});
    // The family goes into the store's cache before the card opens, so that it is there when the
    // card and its sheets come to need it.
    SpacesCache::save(data->store(), {familyOfMe()});
    ItemDetailView& card = open(stored());

    card.setFocus(Field::newStep());
    // The step is typed but never submitted. Pressing delegate has to save it, which is why the
    // item has one step afterwards and no field keeps the focus.
    card.setNewStep(QStringLiteral("Buy soil"));
    card.findChild<QAbstractButton*>(QStringLiteral("item.delegate"))->click();
    settle();
    ASSERT_EQ(card.model().item().allSteps().size(), 1);
    EXPECT_FALSE(card.focus().has_value());
    EXPECT_EQ(card.sheet(), ItemDetailView::Sheet::delegate);

    auto* sheet = findOnScreen<DelegateItemSheet>();
    ASSERT_NE(sheet, nullptr);
    // The first target is taken as it comes; the change checked below proves it was f1, the
    // circle's island.
    sheet->select(sheet->targets().at(0));
    // Confirming is a task of its own, and it is run to the end before the change and the next
    // sheet are looked at.
    runTask(sheet->confirmMove());
    settle();
    EXPECT_EQ(lastFields().value("spaceId"), "f1");
    EXPECT_EQ(card.sheet(), ItemDetailView::Sheet::assignees);
    EXPECT_NE(findOnScreen<AssigneesSheet>(), nullptr);
}

// Starts from an item without a due date and sets one on the model, not through the row, so the
// test also covers the card following a change made elsewhere.
TEST_F(CardHosting, TheDueRowCarriesTheItemsTimesOfDayAndItsCopyIntoACalendar)
{
    ItemDetailView& card = open(stored());
    auto* copy = card.findChild<CalendarCopyButton*>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isVisibleTo(&card)) << "an undated item has nothing to copy";

    card.model().setDue(QDateTime(QDate(2026, 1, 20), QTime(18, 0), Qt::UTC));
    settle();
    auto* times = card.findChild<ItemTimeRows*>();
    ASSERT_NE(times, nullptr);
    EXPECT_TRUE(times->isVisibleTo(&card));
    // The expected events are worked out from the model's present item, so the button must hold
    // what the item became and not what it was when the card opened.
    EXPECT_EQ(copy->events(), CalendarCopy::item(card.model().item(), Calendar::current()));
    EXPECT_TRUE(copy->isVisibleTo(&card));
}

// The schedule's own rules: skipping missed turns shows for a repeating item
// only, taking turns once two share it, both as switches; clearing the due
// date of a repeating item asks first, of a plain one it does not; a later
// reminder counts from now.
TEST_F(CardHosting, TheScheduleRowsFollowTheItemAndAskBeforeClearingARepeat)
{
    // One due date serves both halves: the item starts with it, and it is set again after the
    // first clearing.
    const QDateTime due(QDate(2026, 1, 20), QTime(18, 0), Qt::UTC);
    ItemDetailView& card = open(stored([&due](Item& item) { item.dueAt = due; }));
    auto* skip = card.findChild<QCheckBox*>(QStringLiteral("item.skipMissed"));
    auto* turns = card.findChild<QCheckBox*>(QStringLiteral("item.rotation"));
    ASSERT_TRUE(skip && turns);
    // The switch look hangs on a dynamic property, which the test reads directly since a QCheckBox
    // is the same type with or without it.
    EXPECT_TRUE(skip->property("zazorSwitch").toBool()) << "drawn as a switch";
    EXPECT_TRUE(turns->property("zazorSwitch").toBool());
    EXPECT_FALSE(skip->isVisibleTo(&card));
    EXPECT_FALSE(turns->isVisibleTo(&card));
    auto* dueRow = card.findChild<OptionalDateRow*>();
    ASSERT_NE(dueRow, nullptr);
    // First pass, without a repeat: the date must be gone after a single call, with no question in
    // between.
    dueRow->clear();
    settle();
    EXPECT_FALSE(card.model().item().dueAt.has_value()) << "a plain date goes without asking";

    // The first pass removed the due date, so it is put back before the repeat is set; otherwise
    // the second clearing would have nothing to ask about.
    card.model().setDue(due);
    card.model().setRecurrence(item_test::every(Recurrence::Freq::weekly));
    settle();
    EXPECT_TRUE(skip->isVisibleTo(&card));
    EXPECT_FALSE(turns->isVisibleTo(&card)) << "nobody to take turns with";
    dueRow->clear();
    settle();
    auto* ask = findOnScreen<QMessageBox>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->objectName(), QStringLiteral("item.clearDueConfirm"));
    // Checked while the question is still open: clear() may only ask, and the date goes when the
    // confirm button is clicked.
    EXPECT_TRUE(card.model().item().dueAt.has_value()) << "nothing is cleared before the answer";
    QTest::mouseClick(ask->findChild<QPushButton*>(QStringLiteral("item.clearDueConfirm.confirm")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(card.model().item().dueAt.has_value());

    // The due date is gone by now, so the reminder has only the present to count from. The entry's
    // 15 minutes are the 900 seconds added to the test clock's time below.
    ASSERT_TRUE(ActionMenu::trigger(&card, "item.remindLater.15"));
    settle();
    EXPECT_EQ(card.model().item().remindAt, std::optional<QDateTime>(clock.now().addSecs(900)));
}

// A reminder choice gives its time as the system writes times, whatever the
// interface language: "18:30" on a 24-hour system under English.
TEST_F(CardHosting, ReminderChoicesGiveTheirTimeInTheSystemsShortStyle)
{
    // Fixes the interface language for this test alone; the expected text below is taken from the
    // system's locale, so a hint that followed the interface language would differ wherever the
    // two write times differently.
    const LanguageScope english(QStringLiteral("en"));
    ItemDetailView& card = open(stored());
    auto* rows = card.findChild<ItemScheduleRows*>();
    ASSERT_NE(rows, nullptr);
    const QList<QuickOption> choices = rows->reminderChoices();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(choices.isEmpty());
    for (const QuickOption& choice : choices) {
        // The moment is moved into the calendar's time zone before its time of day is taken. 15:30
        // UTC in a zone three hours ahead must read 18:30, and comparing the raw time would expect
        // the wrong hint.
        const QTime time = choice.date.toTimeZone(Calendar::current().timeZone()).time();
        EXPECT_EQ(choice.hint, QLocale::system().toString(time, QLocale::ShortFormat)) << choice.title.toStdString();
    }
}

// The files section counts the files against the limit, takes no more at
// the limit, asks before a removal, and keeps the file with the reason when
// the service refuses it.
TEST_F(CardHosting, TheFilesSectionKeepsToTheLimitAndAsksBeforeRemoving)
{
    // The limit is two files, so one file leaves the add button usable and a second one reaches
    // the limit.
    service.answer("GET /api/v1/files/config", 200, R"({"attachmentsEnabled":true,"maxPerItem":2,"maxItemMb":25})");
    // Builds a small attachment that differs only in id and kind; the name is made from the id, so
    // a2 becomes "a2.bin".
    const auto file = [](const QString& id, const QString& kind) {
        Attachment made;
        made.id = id;
        made.name = id + QStringLiteral(".bin");
        made.mime = QStringLiteral("application/octet-stream");
        made.kind = kind;
        made.size = 12;
        made.addedBy = QStringLiteral("acc1");
        made.addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        return made;
    };
    ItemDetailView& card = open(stored([&](Item& item) { item.attachments = QList<Attachment>{file("a1", "file")}; }));
    // The limit comes with this answer. It is loaded before the section is refreshed, as the
    // header's "1 of 2" needs the 2.
    runTask(card.model().loadFilesConfig());
    settle();
    auto* files = card.findChild<ItemAttachmentsSection*>();
    ASSERT_NE(files, nullptr);
    files->refresh();
    EXPECT_EQ(files->findChild<QLabel*>(QStringLiteral("item.files.header"))->text(), QStringLiteral("Attachments · 1 of 2"));
    auto* add = files->findChild<QToolButton*>(QStringLiteral("item.files.add"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());
    // The second file arrives through the model, as a change from outside would, and the button
    // found earlier must turn itself off.
    card.model().setItem(card.model().item().modified(
        [&](ItemDraft& draft) { draft.attachments = QList<Attachment>{file("a1", "file"), file("a2", "file")}; }));
    settle();
    files->refresh();
    EXPECT_FALSE(add->isEnabled()) << "at the limit";

    // The refusal is in place before the question is asked, since the request goes out as soon as
    // the removal is confirmed.
    service.answer("DELETE /api/v1/items/it1/attachments/a2", 403, R"({"error":{"code":"forbidden","message":"Not yours"}})");
    // Only puts the question; the removal runs from the click on its confirm button.
    files->askRemove(file("a2", "file"));
    settle();
    auto* ask = findOnScreen<QMessageBox>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->objectName(), QStringLiteral("item.files.removeConfirm"));
    QTest::mouseClick(ask->findChild<QPushButton*>(QStringLiteral("item.files.removeConfirm.confirm")), Qt::LeftButton);
    settle();
    // The model must still have both files. If the removal were applied first and not undone on
    // the 403, this would read 1.
    EXPECT_EQ(card.model().item().allAttachments().size(), 2) << "a refused removal keeps the file";
    ASSERT_TRUE(files->failure().has_value());
    EXPECT_FALSE(files->failure()->isEmpty());
}

// Booking by time is on every card a session opens, a guest's included:
// only a private island's card leaves it out.
TEST_F(CardHosting, EveryCardOffersBookingByTime)
{
    // The secrets live in memory, so the test leaves the machine's own key store alone. The
    // factory hands out the fixture's client in place of one that would reach a real service.
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    std::unique_ptr<AppData> local = guest();
    // The same item is shown twice: once over the account's data, once over a guest's, which has a
    // store of its own.
    for (AppData* shown : {data.get(), local.get()}) {
        Item item = stored();
        // The item is written to the store of the data being shown, because the guest's store does
        // not share the account's contents.
        shown->store().upsertItem(item);
        auto* model = new ItemCardModel(item, *shown, shown->client());
        // The card is built here and not by open(), which passes no session. It is deleted at the
        // end of each round, before the session and the guest's data, both of which were declared
        // earlier and so outlive it.
        auto card = std::make_unique<ItemDetailView>(model, &session);
        card->onClose = [] {};
        card->show();
        settle();
        auto* booking = card->findChild<ItemBookingSection*>();
        ASSERT_NE(booking, nullptr) << (shown == data.get() ? "an account's card" : "a guest's card");
        EXPECT_TRUE(booking->isVisibleTo(card.get()));
    }
}

// A picture's square waits with a spinner on a faint field until its
// preview comes; a preview that cannot be read leaves it waiting.
TEST_F(CardHosting, AThumbnailWaitsForItsPreviewOnAFaintSquare)
{
    service.answer("GET /api/v1/files/config", 200, R"({"attachmentsEnabled":true,"maxPerItem":5,"maxItemMb":25})");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is encoded to PNG in memory, so the preview goes through real decoding and no
    // file is needed on disk.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    service.answer("GET /api/v1/items/it1/attachments/p2/file", 200, png);
    // The request itself succeeds with 200 and only the bytes are no picture, so this covers a
    // preview that cannot be decoded, not one that cannot be fetched.
    service.answer("GET /api/v1/items/it1/attachments/p1/file", 200, "not a picture");
    const auto photo = [](const QString& id) {
        return Attachment{.id = id, .name = id + ".png", .mime = "image/png", .kind = "image", .size = 10,
                          .addedBy = "acc1", .addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC)};
    };
    ItemDetailView& card = open(stored([&](Item& item) { item.attachments = QList<Attachment>{photo("p1"), photo("p2")}; }));
    runTask(card.model().loadFilesConfig());
    settle();
    auto* files = card.findChild<ItemAttachmentsSection*>();
    ASSERT_NE(files, nullptr);
    files->refresh();
    settle();
    // The squares are made again as previews come; the old ones are going.
    const auto square = [files](const QString& id) -> QToolButton* {
        for (QToolButton* button : files->findChildren<QToolButton*>(QStringLiteral("item.files.thumb.") + id))
            if (button->isVisibleTo(files))
                return button;
        return nullptr;
    };
    // True only for a square that is there and holds a spinner. A missing square counts as not
    // waiting, which is why both squares are asserted to exist after the wait.
    const auto waits = [&square](const QString& id) {
        QToolButton* button = square(id);
        return button && button->findChild<QWidget*>(QStringLiteral("item.files.thumb.loading"));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !waits(QStringLiteral("p2")); }, eventWaitMs)) << "the preview came";
    // The squares are looked up only now: arriving previews replace them, and a pointer taken
    // before the wait could belong to a button already on its way out.
    QToolButton* unread = square(QStringLiteral("p1"));
    QToolButton* shown = square(QStringLiteral("p2"));
    ASSERT_TRUE(unread && shown);
    EXPECT_TRUE(unread->findChild<QWidget*>(QStringLiteral("item.files.thumb.loading")));
    EXPECT_FALSE(shown->findChild<QWidget*>(QStringLiteral("item.files.thumb.loading")));
    // The icon is drawn at 88 by 88, so (44, 44) is its middle and must show the picture, while
    // (0, 0) lies outside the rounded corner and must be fully transparent.
    const QImage drawn = shown->icon().pixmap(QSize(88, 88)).toImage();
    EXPECT_EQ(drawn.pixelColor(44, 44), QColor(Qt::red)) << "the picture fills its square";
    EXPECT_EQ(drawn.pixelColor(0, 0).alpha(), 0) << "its corners are round";
    EXPECT_FALSE(files->findChild<QWidget*>(QStringLiteral("item.files.uploading"))->isVisible());
}

// Makes a real one-page PDF in memory, so that a file row has true PDF bytes to download.
QByteArray onePagePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope is needed: the painter ends first, then the writer, and only then is the
        // document complete. Reading the buffer while either is alive could return a PDF cut
        // short.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Watering plan"));
    }
    return buffer.data();
}

// Whether a sheet showing a widget of that type is up in the section.
template <class Shown> bool presents(QWidget* section)
{
    for (SheetHost* host : section->findChildren<SheetHost*>()) {
        // A host can outlast the sheet it showed, so having one proves nothing by itself. The
        // dialog is asked for only once the host says it is presenting.
        if (host->isPresented() && host->dialog()->findChild<Shown*>())
            return true;
    }
    return false;
}

// Takes down every sheet that is up by presenting nothing in its place. Callers settle afterwards,
// so that the closing is finished before the next click.
void closeSheets(QWidget* section)
{
    for (SheetHost* host : section->findChildren<SheetHost*>()) {
        if (host->isPresented())
            host->present(QString(), {});
    }
}

// A file's row, whatever its kind, downloads the file and offers it to
// share; its menu holds Delete alone, nothing that opens the file.
TEST_F(CardHosting, AFileRowOffersTheFileToShareAndNeverOpensIt)
{
    service.answer("GET /api/v1/files/config", 200, R"({"attachmentsEnabled":true,"maxPerItem":5,"maxItemMb":25})");
    const auto file = [](const char* id, const char* name, const char* mime) {
        return Attachment{.id = id, .name = name, .mime = mime, .kind = "file", .size = 9, .addedBy = "acc1",
                          .addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC)};
    };
    // Three kinds on purpose, plain text, PDF and a spreadsheet, since a row must treat them
    // alike, even those that a viewer might be expected to show.
    const QList<Attachment> all{file("f1", "notes.txt", "text/plain"), file("f2", "plan.pdf", "application/pdf"),
                                file("f3", "budget.ods", "application/vnd.oasis")};
    // Each download is answered in advance; the share sheet is expected only after the bytes have
    // come.
    for (const Attachment& each : all)
        service.answer("GET /api/v1/items/it1/attachments/" + each.id + "/file", 200, "the bytes");
    ItemDetailView& card = open(stored([&](Item& item) { item.attachments = all; }));
    runTask(card.model().loadFilesConfig());
    settle();
    auto* files = card.findChild<ItemAttachmentsSection*>();
    ASSERT_NE(files, nullptr);
    files->refresh();
    settle();
    for (const Attachment& each : all) {
        SCOPED_TRACE(each.name.toStdString());
        auto* row = files->findChild<QToolButton*>(QStringLiteral("item.files.row.") + each.id);
        ASSERT_NE(row, nullptr);
        // The name in the text ink over its size in small muted type.
        auto* name = row->findChild<QLabel*>(QStringLiteral("item.files.name"));
        auto* size = row->findChild<QLabel*>(QStringLiteral("item.files.size"));
        ASSERT_TRUE(name && size);
        EXPECT_EQ(name->text(), each.name);
        EXPECT_EQ(size->text(), L10n::Formatter().fileSize(each.size));
        EXPECT_EQ(name->palette().color(QPalette::WindowText), Theme::text().current());
        EXPECT_EQ(size->palette().color(QPalette::WindowText), Theme::textMuted().current());
        EXPECT_EQ(size->font().pointSizeF(), TypeScale::font(TypeScale::Style::caption).pointSizeF());
        // The name's lower edge must lie above the size's upper edge: two stacked lines that do
        // not overlap.
        EXPECT_LT(name->geometry().bottom(), size->geometry().top());
        EXPECT_GE(name->height(), name->sizeHint().height()) << "both lines fit in the row";
        EXPECT_GE(size->height(), size->sizeHint().height());
        EXPECT_EQ(row->accessibleName(), L10n::Item::Files::download(each.name));
        // Collects the row's entire menu, so that any added entry, such as one to open the file,
        // fails the comparison and not just a missing Delete.
        QStringList entries;
        for (const QAction* action : row->actions())
            entries.append(action->objectName());
        EXPECT_EQ(entries, QStringList{"item.files.remove"}) << "the click downloads: the menu only removes";
        QTest::mouseClick(row, Qt::LeftButton);
        // The sheet follows a download, so the test polls for it with a time limit. Waiting for it
        // first also gives the check below its meaning: by then the click has had its effect, and
        // it was not the viewer.
        ASSERT_TRUE(QTest::qWaitFor([files] { return presents<ShareSheet>(files); }, eventWaitMs));
        EXPECT_FALSE(presents<AttachmentViewer>(files));
        // Without closing, the next file's wait would be met at once by this file's sheet, and its
        // own download would go untested.
        closeSheets(files);
        settle();
    }
}

// Only an image's thumbnail opens the viewer, with the preview it has.
TEST_F(CardHosting, OnlyAnImagesThumbnailOpensTheViewer)
{
    const Attachment photo{.id = "p1", .name = "roof.jpg", .mime = "image/jpeg", .kind = "image", .size = 10,
                           .addedBy = "acc1", .addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC)};
    const Attachment plan{.id = "f1", .name = "plan.pdf", .mime = "application/pdf", .kind = "file", .size = 10,
                          .addedBy = "acc1", .addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC)};
    // Only the PDF's download is given an answer here. The thumbnail's click has to open the
    // viewer without one.
    service.answer("GET /api/v1/items/it1/attachments/f1/file", 200, onePagePdf());
    ItemDetailView& card = open(stored([&](Item& item) { item.attachments = QList<Attachment>{photo, plan}; }));
    settle();
    auto* files = card.findChild<ItemAttachmentsSection*>();
    ASSERT_NE(files, nullptr);
    auto* thumb = files->findChild<QToolButton*>(QStringLiteral("item.files.thumb.p1"));
    ASSERT_NE(thumb, nullptr);
    QTest::mouseClick(thumb, Qt::LeftButton);
    settle();
    EXPECT_TRUE(presents<AttachmentViewer>(files));
    // The viewer is taken down before the row is clicked, so that the later check cannot find the
    // one the thumbnail opened.
    closeSheets(files);
    settle();
    QTest::mouseClick(files->findChild<QToolButton*>(QStringLiteral("item.files.row.f1")), Qt::LeftButton);
    // Unlike the viewer above, the share sheet waits for a download, so settling alone may not be
    // enough.
    ASSERT_TRUE(QTest::qWaitFor([files] { return presents<ShareSheet>(files); }, eventWaitMs));
    EXPECT_FALSE(presents<AttachmentViewer>(files));
    closeSheets(files);
    settle();
}

// A long address wraps onto a second line and is cut after it: the links
// never ask for more width than the card has.
TEST(ItemLinksView, ALongAddressKeepsToTwoLinesOfTheCardsWidth)
{
    ItemLinks links;
    // The address has 20 + 300 + 4 = 324 characters and not one space, so wrapping at words alone
    // could not fit it into 240 pixels.
    const QString address = QStringLiteral("https://example.com/") + QString(300, QLatin1Char('a')) + QStringLiteral("/end");
    links.setText(QStringLiteral("see ") + address);
    links.resize(240, 200);
    links.show();
    QCoreApplication::processEvents();
    // The cut is for display only: the address kept for use is still whole, down to its "/end".
    EXPECT_EQ(links.addresses(), QStringList{address});
    // A minimum width above the card's would push the card wider, however well the text itself was
    // wrapped.
    EXPECT_LT(links.minimumSizeHint().width(), 240);
    auto* text = links.findChild<QLabel*>(QStringLiteral("item.link.text"));
    ASSERT_NE(text, nullptr);
    // One line break at most means two lines at most; the character checked next is the ellipsis
    // that marks the cut.
    EXPECT_LE(text->text().count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
}

// The offset is the number of row centres strictly above the drop. With centres 10, 30 and 50, y =
// 10 passes none and gives 0, y = 11 passes one, y = 45 passes two, and anything below 50 gives 3,
// the place after the last row. Without rows it is 0.
TEST(ItemStepsDrag, ADropLandsBetweenTheRowsAroundIt)
{
    const QList<int> centres{10, 30, 50};
    struct Case {
        int y;
        int offset;
    };
    for (const Case& each : {Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{45, 2}, Case{51, 3}, Case{500, 3}})
        EXPECT_EQ(ItemStepsSection::dropOffset(centres, each.y), each.offset) << each.y;
    EXPECT_EQ(ItemStepsSection::dropOffset({}, 20), 0);
}

// Drops the step `id` at height y of the section, as a drag does.
void dropStep(QWidget* steps, const char* id, int y)
{
    // The mime data lives on the stack and is shared by both events. That is enough because
    // sendEvent() handles each event before it returns.
    QMimeData mime;
    mime.setData(ItemStepsSection::stepMimeType, QByteArray(id));
    // A drag enters before it drops, so the section gets the events in the order a real drag sends
    // them.
    QDragEnterEvent enter(QPoint(10, y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(steps, &enter);
    QDropEvent drop(QPointF(10, y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(steps, &drop);
}

TEST_F(CardHosting, DraggingAStepBelowTheLastMovesItToTheEnd)
{
    ItemDetailView& card = openWithSteps();
    auto* steps = card.findChild<ItemStepsSection*>();
    ASSERT_NE(steps, nullptr);
    settle();
    // The lowest pixel inside the section lies under all three centres, so the offset is 3. Taking
    // "a" out of the front then leaves it last: b, c, a.
    dropStep(steps, "a", steps->height() - 1);
    settle();
    QStringList order;
    for (const ItemStep& step : card.model().item().allSteps())
        order << step.id;
    EXPECT_EQ(order, QStringList({"b", "c", "a"}));
    // The new order must also be queued for the service, not merely shown.
    EXPECT_FALSE(outbox(*data).isEmpty());

    // The field's parent is the whole row, and the drop aims at its centre. With "a" now last, an
    // offset of 2 or 3 both mean the place it already has, so the order must not change.
    dropStep(steps, "a", steps->stepField(QStringLiteral("a"))->parentWidget()->geometry().center().y());
    settle();
    EXPECT_EQ(card.model().item().allSteps().last().id, QStringLiteral("a")) << "dropped on its own place";
}

// A drag of a step over the section shows where it lands and the drop moves
// it there; a drag of anything else is left to others.
TEST_F(CardHosting, AStepDraggedOverTheSectionShowsItsPlaceAndLandsThere)
{
    ItemDetailView& card = openWithSteps();
    auto* steps = card.findChild<ItemStepsSection*>();
    ASSERT_NE(steps, nullptr);
    settle();
    auto* line = steps->findChild<QWidget*>(QStringLiteral("item.steps.dropLine"));
    ASSERT_NE(line, nullptr);
    // The lower edge of the last row is below its centre, so a drop there belongs after "c".
    const int below = steps->stepField(QStringLiteral("c"))->parentWidget()->geometry().bottom();
    // Sends one drag event of the given kind and format and returns whether the section accepted
    // it. The payload is always "a", so the format alone decides between a step and something
    // foreign.
    auto send = [&](const QString& format, QEvent::Type type) {
        QMimeData mime;
        mime.setData(format, QByteArray("a"));
        if (type == QEvent::Drop) {
            QDropEvent drop(QPointF(10, below), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(steps, &drop);
            return drop.isAccepted();
        }
        // The move event takes its type as the last argument, so the same class serves for the
        // entering of a drag too.
        QDragMoveEvent move(QPoint(10, below), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier, type);
        QApplication::sendEvent(steps, &move);
        return move.isAccepted();
    };
    EXPECT_FALSE(send(QStringLiteral("text/plain"), QEvent::DragEnter));
    // isHidden() looks at the line's own state and not at its parents', so it answers even if the
    // section itself were not on screen.
    EXPECT_TRUE(line->isHidden());
    EXPECT_TRUE(send(ItemStepsSection::stepMimeType, QEvent::DragEnter));
    EXPECT_FALSE(line->isHidden());
    // The drop must do both: move the step and put the line away again.
    EXPECT_TRUE(send(ItemStepsSection::stepMimeType, QEvent::Drop));
    settle();
    EXPECT_TRUE(line->isHidden());
    QStringList order;
    for (const ItemStep& step : card.model().item().allSteps())
        order << step.id;
    EXPECT_EQ(order, QStringList({"b", "c", "a"}));
}

// The picture's menu offers the original only while the service keeps it;
// a refused removal keeps the viewer open with the reason.
TEST_F(CardHosting, TheViewerOffersTheOriginalWhileItIsKept)
{
    Attachment photo{.id = "p1", .name = "roof.jpg", .mime = "image/jpeg", .kind = "image", .size = 10,
                     .addedBy = "acc1", .addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC)};
    // Three days ahead of the test clock, so the original is still kept for the first viewer.
    photo.originalUntil = clock.now().addDays(3);
    // The viewers take the model by reference. It is declared before them, so it is destroyed
    // after them.
    ItemCardModel model(stored([&](Item& item) { item.attachments = QList<Attachment>{photo}; }), *data, data->client());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    AttachmentViewer kept(model, photo, picture);
    kept.show();
    settle();
    EXPECT_TRUE(ActionMenu::find(&kept, "item.files.viewer.original"));
    EXPECT_TRUE(ActionMenu::find(&kept, "item.files.viewer.remove"));
    // The menu stands in the sheet's bar; the words under the picture are
    // light on the black.
    auto* bar = kept.findChild<SheetHeader*>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->findChild<QToolButton*>(QStringLiteral("item.files.viewer.menu")));
    auto* hint = kept.findChild<QLabel*>(QStringLiteral("item.files.viewer.hint"));
    ASSERT_TRUE(hint && hint->isVisible());
    // The day in the desktop's abbreviated date style.
    const Calendar calendar = Calendar::current();
    // The day is worked out in the calendar's zone, as the moment the original ends can fall on
    // different dates in different zones.
    const L10n::SystemDates desktop(QLocale::system(), calendar.timeZone());
    EXPECT_EQ(hint->text(), L10n::Item::Files::originalHint(desktop.dayMonth(calendar.date(*photo.originalUntil), true)));
    // White at an alpha of 204 out of 255, which is 80 percent.
    EXPECT_EQ(hint->palette().color(QPalette::WindowText), QColor(255, 255, 255, 204));
    EXPECT_EQ(kept.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(kept.findChild<QWidget*>(QStringLiteral("item.files.viewer.loading")));
    // The same picture without its image stands for a preview that has not been read yet.
    AttachmentViewer unread(model, photo, std::nullopt);
    unread.show();
    settle();
    auto* waiting = unread.findChild<QWidget*>(QStringLiteral("item.files.viewer.loading"));
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->isVisible()) << "a picture not read yet turns a spinner";

    // Only this copy is moved one minute into the past; the model's item keeps the later date. The
    // viewer therefore goes by the attachment it is given.
    photo.originalUntil = clock.now().addSecs(-60);
    AttachmentViewer gone(model, photo, picture);
    gone.show();
    settle();
    EXPECT_FALSE(ActionMenu::find(&gone, "item.files.viewer.original")) << "the original is no longer kept";

    service.answer("DELETE /api/v1/items/it1/attachments/p1", 500, R"({"error":{"code":"x","message":"Down"}})");
    // Runs the removal to its end, so the failure is already recorded and a viewer that closed
    // itself would be seen below.
    runTask(gone.remove());
    EXPECT_TRUE(gone.failure().has_value());
    EXPECT_TRUE(gone.isVisible()) << "a refused removal stays open";
}

// Done closes the viewer while a removal waits for the service; the removal
// still ends, and nothing touches the closed viewer.
TEST_F(CardHosting, DoneClosesTheViewerWhileARemovalRuns)
{
    const Attachment photo{.id = "p1", .name = "roof.jpg", .mime = "image/jpeg", .kind = "image", .size = 10,
                           .addedBy = "acc1", .addedAt = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC)};
    ItemCardModel model(stored([&](Item& item) { item.attachments = QList<Attachment>{photo}; }), *data, data->client());
    const QString removal = QStringLiteral("DELETE /api/v1/items/it1/attachments/p1");
    // The body is the item without the picture, which is what the store has to show once the held
    // answer is let through.
    service.answer(removal, 200, QJsonDocument(stored().toJson().toObject()).toJson(QJsonDocument::Compact));
    SharedOutcome<bool> answer;
    // Holds the answer back until the outcome is resolved, which lets the test close the viewer in
    // the middle of the request. The map gets a copy, and resolving the local one releases it, so
    // both must refer to the same result.
    service.held.insert(removal, answer);
    QWidget window;
    window.show();
    SheetHost host(&window);
    // Tells whether the viewer still exists, which a plain pointer could not once the host has
    // deleted it.
    QPointer<AttachmentViewer> viewer;
    host.present(QStringLiteral("viewer"), [&] { return viewer = new AttachmentViewer(model, photo, std::nullopt); });
    ASSERT_TRUE(viewer);
    viewer->remove();
    // Done is pressed only after the request has gone out; closing earlier would test a removal
    // that never began.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count(removal) == 1; }, eventWaitMs));
    host.dialog()->findChild<QAbstractButton*>(QStringLiteral("item.files.viewer.done"))->click();
    settle();
    EXPECT_FALSE(host.isPresented());
    // Forces the deferred deletion now, so the viewer is truly gone before the answer comes.
    // Otherwise the continuation might still find it alive and the case would go untested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer) << "the closed viewer is gone before the answer comes";
    answer.resolve(true);
    settle();
    // The removal still reaches the store: the model outlives the viewer and carries the change
    // through.
    EXPECT_TRUE(storedItem().allAttachments().isEmpty());
}

// Builds the section alone, without a card around it, as the host "acc1". It covers the way from
// loading the page to making an invitation link and copying it.
TEST_F(CardHosting, EventGuestsLoadTheirPageAndTheLinkIsCopied)
{
    // The item is spliced into the page as real JSON from the same fixture, so the page's item has
    // the id that the section asks about.
    const QByteArray page = R"({"item":)" + QJsonDocument(stored().toJson().toObject()).toJson(QJsonDocument::Compact) +
                            R"(,"host":{"userId":"acc1","name":"Dana"},)"
                            R"("guests":[{"userId":"g1","name":"Ann","status":"going"}],)"
                            R"("viewerIsGuest":false,"inviteOpen":true,"inviteExpiresAt":"2026-02-01T12:00:00Z"})";
    service.answer("GET /api/v1/items/it1/guests", 200, page);
    service.answer("POST /api/v1/items/it1/invite", 200,
                   R"({"url":"https://service.test/e/abc","expiresAt":"2026-02-01T00:00:00Z"})");

    QWidget card;
    auto* section = new EventGuestsSection(QStringLiteral("it1"), data->client(), &data->router(), QStringLiteral("acc1"), &card);
    card.show();
    // Hidden until a page is in: the section is built inactive, and setActive() below is what
    // starts the load.
    EXPECT_FALSE(section->isVisibleTo(&card));
    section->setActive(true);
    settle();
    ASSERT_TRUE(section->page().has_value());
    EXPECT_TRUE(section->isVisibleTo(&card));
    EXPECT_NE(section->findChild<QWidget*>(QStringLiteral("item.guests.guest.g1")), nullptr);
    // The open link's end: day and full month of the desktop's locale.
    const L10n::SystemDates desktop;
    // The same moment as the page's inviteExpiresAt. Its day is taken through dateOf(), so the
    // expected text follows the desktop's zone as the label does.
    const QDateTime end(QDate(2026, 2, 1), QTime(12, 0), QTimeZone::utc());
    auto* until = section->findChild<QLabel*>(QStringLiteral("item.guests.openUntil.text"));
    ASSERT_NE(until, nullptr);
    EXPECT_EQ(until->text(), L10n::Guests::openUntil(desktop.longDate(desktop.dateOf(end), false)));
    // A guest leaves by the row's menu entry; the Delete key is none.
    auto* remove = section->findChild<QAction*>(QStringLiteral("item.guests.guest.g1.remove"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->shortcut().isEmpty());

    section->findChild<QPushButton*>(QStringLiteral("item.guests.invite"))->click();
    settle();
    // One click, one request: a second invitation would make this 2.
    EXPECT_EQ(service.count("POST /api/v1/items/it1/invite"), 1);
    EXPECT_EQ(section->link(), QStringLiteral("https://service.test/e/abc"));
    auto* copy = section->findChild<QPushButton*>(QStringLiteral("item.guests.copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->icon().isNull()) << "the copy button is words alone";
    EXPECT_EQ(copy->text(), L10n::Guests::copy());
    copy->click();
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://service.test/e/abc"));
    // Looked up again because the section may have rebuilt its buttons after the copy, and the old
    // pointer might then lead nowhere.
    copy = section->findChild<QPushButton*>(QStringLiteral("item.guests.copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), L10n::Guests::copied());
}

// A guest of the event whose store holds the item (it came to them by
// its link) sees the guests too, without the host's own rows.
TEST_F(CardHosting, AGuestOfTheEventSeesItsGuests)
{
    // Here the viewer "acc1" is in the guest list and the host is "u9", with viewerIsGuest set:
    // the reverse of the test before.
    const QByteArray page = R"({"item":)" + QJsonDocument(stored().toJson().toObject()).toJson(QJsonDocument::Compact) +
                            R"(,"host":{"userId":"u9","name":"Dana"},)"
                            R"("guests":[{"userId":"acc1","name":"Ann","status":"going"},)"
                            R"({"userId":"g2","name":"Bo","status":"invited"}],)"
                            R"("viewerIsGuest":true,"inviteOpen":true})";
    service.answer("GET /api/v1/items/it1/guests", 200, page);
    QWidget card;
    auto* section = new EventGuestsSection(QStringLiteral("it1"), data->client(), &data->router(), QStringLiteral("acc1"), &card);
    card.show();
    section->setActive(true);
    settle();
    ASSERT_TRUE(section->page().has_value());
    EXPECT_TRUE(section->isVisibleTo(&card));
    EXPECT_NE(section->findChild<QWidget*>(QStringLiteral("item.guests.guest.acc1")), nullptr);
    EXPECT_NE(section->findChild<QAction*>(QStringLiteral("item.guests.guest.g2.remove")), nullptr);
    // The chats with the guests are the host's.
    EXPECT_EQ(section->findChild<QWidget*>(QStringLiteral("guests.write.g2")), nullptr);
    EXPECT_EQ(section->findChild<QWidget*>(QStringLiteral("guests.chats")), nullptr);
}

// A chat with a guest that cannot open says so in an alert titled alone,
// closed by the platform's own OK.
TEST_F(CardHosting, AChatWithAGuestThatCannotOpenIsToldWithTheStandardOk)
{
    // The chat request fails on the service's side, so the button has an error to report and no
    // chat to open.
    service.answer("POST /api/v1/items/it1/guests/g2/chat", 503, R"({"error":{"code":"down","message":"Down"}})");
    QWidget card;
    auto* write = new EventGuestChatButton(data->client(), data->router(), QStringLiteral("it1"), QStringLiteral("g2"),
                                           L10n::Guests::writeGuest(), &card);
    card.show();
    write->click();
    settle();
    auto* alert = card.findChild<QMessageBox*>(QStringLiteral("guests.chatFailed"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), L10n::Guests::chatFailed());
    auto* ok = alert->findChild<QPushButton*>(QStringLiteral("guests.chatFailed.ok"));
    ASSERT_TRUE(ok);
    // The button has to be the box's own standard OK and not a custom one with the same words.
    // Being the only button and the default one, it also answers to Return.
    EXPECT_EQ(alert->standardButton(ok), QMessageBox::Ok);
    EXPECT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->defaultButton(), ok);
    ok->click();
}

// The guest page loads again on every appearance of the card, also while
// one is shown (a route laid over the card and gone again); a reload that
// fails keeps the page and says nothing.
TEST_F(CardHosting, EventGuestsLoadAgainOnEveryAppearanceOfTheCard)
{
    // Shaped as an event, and the page below carries that same item, so the answer agrees with
    // what the card shows.
    const Item event = stored([](Item& item) { item.type = ItemType::event; });
    const QByteArray page = R"({"item":)" + QJsonDocument(event.toJson().toObject()).toJson(QJsonDocument::Compact) +
                            R"(,"host":{"userId":"acc1","name":"Dana"},"guests":[],)"
                            R"("viewerIsGuest":false,"inviteOpen":false})";
    const QString loads = QStringLiteral("GET /api/v1/items/it1/guests");
    service.answer(loads, 200, page);
    ItemDetailView& card = open(event);
    auto* guests = card.findChild<EventGuestsSection*>();
    ASSERT_NE(guests, nullptr);
    // The first load starts with the card's opening; waiting for its page makes sure the counting
    // begins from a finished load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return guests->page().has_value(); }, eventWaitMs));
    EXPECT_EQ(service.count(loads), 1);

    // Hiding and showing stands for a route laid over the card. The page is already there, and a
    // second request must go out all the same.
    card.hide();
    settle();
    card.show();
    settle();
    EXPECT_EQ(service.count(loads), 2);

    // From here on the same request fails, while the page of the second load is still held.
    service.answer(loads, 503, R"({"error":{"code":"down","message":"Down"}})");
    card.hide();
    card.show();
    settle();
    EXPECT_EQ(service.count(loads), 3);
    // The failure is known to the section, yet the old page stays. With a page to show, the
    // offline notice must not appear.
    EXPECT_TRUE(guests->failed());
    EXPECT_TRUE(guests->page().has_value());
    EXPECT_EQ(guests->findChild<QWidget*>(QStringLiteral("item.guests.offline")), nullptr);
}

// Any item off a private island asks for its guest page, a task as well as
// an event, and shows the section once the page is in; an item of a private
// island, known as such, asks for none.
TEST_F(CardHosting, AnItemOffAPrivateIslandAsksForItsGuestPage)
{
    const Item task = stored();
    const QString loads = QStringLiteral("GET /api/v1/items/it1/guests");
    service.answer(loads, 200,
                   R"({"item":)" + QJsonDocument(task.toJson().toObject()).toJson(QJsonDocument::Compact) +
                       R"(,"host":{"userId":"acc1","name":"Dana"},"guests":[],)"
                       R"("viewerIsGuest":false,"inviteOpen":false})");
    for (const char* encMode : {"private", "shared"}) {
        SCOPED_TRACE(encMode);
        const bool offered = QLatin1String(encMode) != QLatin1String("private");
        // The service's count runs on over both rounds, so only the difference says what this card
        // asked for.
        const int before = service.count(loads);
        answerSpaces({island("s1", "user", "acc1", encMode)});
        // The islands are known before the card is made.
        auto* model = new ItemCardModel(task, *data, data->client());
        // open() would make the card first and load the islands after. Here the order is turned
        // round, so the card knows from its first moment whether the island is private.
        runTask(model->loadSpaces());
        view = new ItemDetailView(model, nullptr);
        view->onClose = [] {};
        model->startObservation();
        view->show();
        settle();
        auto* guests = view->findChild<EventGuestsSection*>();
        ASSERT_NE(guests, nullptr);
        // Waiting makes sense only where a page is expected; on the private island it would just
        // run out its time limit.
        if (offered) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return guests->page().has_value(); }, eventWaitMs));
        }
        EXPECT_EQ(service.count(loads) - before, offered ? 1 : 0);
        // Checks the container around the section, so the whole block must go with it and no empty
        // frame is left behind.
        EXPECT_EQ(guests->parentWidget()->isVisibleTo(view), offered);
        delete view;
    }
}

// From 10:00 to 10:45 gives 45 minutes. From 10:00 to 10:05 is 5 minutes, which is raised to 15.
// Without a start there is no length to take, so an hour is offered, whatever the due time.
TEST_F(CardHosting, FreeLinesOfferTheItemsLengthOrAnHour)
{
    struct Case {
        std::optional<int> startMinute;
        int dueMinute;
        int minutes;
    };
    for (const Case& each : {Case{0, 45, 45}, Case{0, 5, 15}, Case{std::nullopt, 45, 60}}) {
        Item item = stored([&](Item& shaped) {
            shaped.dueAt = QDateTime(QDate(2026, 1, 20), QTime(10, each.dueMinute), Qt::UTC);
            if (each.startMinute)
                shaped.startAt = QDateTime(QDate(2026, 1, 20), QTime(10, *each.startMinute), Qt::UTC);
        });
        ItemCardModel model(item, *data, data->client());
        // The sheet is never shown: the length is there as soon as it is built from the model's
        // item.
        AssigneesSheet sheet(model, QStringLiteral("acc1"));
        EXPECT_EQ(sheet.slotMinutes(), each.minutes);
    }
}

}  // namespace item_card_hosting_test
