/*
 * Drives the booking screens as real widgets over a scripted service, and checks which chat menus
 * and buttons they show, what they post and which thread the router ends on. A test registers its
 * answers first, then opens a sheet or view, acts on child widgets found by object name, and calls
 * settle() before looking, because replies, rebuilds and deferred deletions need the event loop.
 * To close a sheet in the middle of a request, a gate placed in `service.held` keeps the reply
 * back until it is resolved. The second fixture builds on the first and adds a booking page and a
 * sheet host.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/booking/pages/MyBookingsModel.h"
#include "DozudOru/booking/pages/MyBookingsView.h"
#include "DozudOru/booking/reminders/GoogleStuckRow.h"
#include "DozudOru/booking/setup/BookingChip.h"
#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/setup/BookingPreviewCell.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSetupSheet.h"
#include "DozudOru/calendar/grids/CalendarBookingDetail.h"
#include "DozudOru/guests/ItemParticipationChatMenu.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/tests/booking/BookingFixtures.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "platform/async/SharedOutcome.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace booking_chat_menus_test {

using app_data_fixture::AppDataAccountTest;
using booking_fixtures::booking;
using Components::Schemas::Booking;
using Components::Schemas::BookingPage;

// A booking of "item-1" whose host and guest are the given users.
Booking between(const QString& id, const QString& host, const QString& guest)
{
    return Booking::fromJson(booking(id, 1, {{"host", QJsonObject{{"userId", host}}},
                                             {"person", QJsonObject{{"userId", guest}, {"name", "Ann"}}}}));
}

// The entries of a chats menu, by object name.
QStringList entries(const ItemParticipationChatMenu* menu)
{
    // Names keep the menu's own order, so comparing with a list also pins the order of the
    // entries.
    QStringList names;
    for (const QAction* action : menu->menu()->actions())
        names.append(action->objectName());
    return names;
}

QString entryText(const ItemParticipationChatMenu* menu, const QString& name)
{
    for (const QAction* action : menu->menu()->actions()) {
        if (action->objectName() == name)
            return action->text();
    }
    // No entry of that name gives a null string, which compares equal to an empty one.
    return {};
}

// A name that matches no entry triggers nothing and reports nothing, so callers check the effect
// afterwards.
void trigger(const ItemParticipationChatMenu* menu, const QString& name)
{
    for (QAction* action : menu->menu()->actions()) {
        if (action->objectName() == name)
            action->trigger();
    }
}

// The signed-in account is "acc1" in these tests: a booking hosted by it shows the host's side,
// one with it as the person shows the guest's.
class BookingChatMenus : public AppDataAccountTest {
protected:
    void SetUp() override
    {
        AppDataAccountTest::SetUp();
        // The two items answer with different threads, so the thread routed to tells which item's
        // chat was opened: t1 for "item-1", t2 for "i1".
        service.answer("POST /api/v1/items/item-1/participation-chat", 200, R"({"threadId":"t1"})");
        service.answer("POST /api/v1/items/i1/participation-chat", 200, R"({"threadId":"t2"})");
    }

    // Looks in the path of the tab currently selected; a thread pushed on another tab does not
    // count.
    bool routedTo(const QString& thread) const
    {
        return data->router().path(data->router().tab()).contains(Route::talkThread(thread));
    }
    QJsonObject lastBody(const QString& methodAndPath) const
    {
        // Walks backwards to find the latest matching request. An empty object comes back both
        // when there was no such request and when its body was empty, so a test expecting an empty
        // body also needs another sign that the request was made.
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it) {
            if (app_data_fixture::ScriptedService::key(*it) == methodAndPath)
                return QJsonDocument::fromJson(it->body.value_or(QByteArray())).object();
        }
        return {};
    }
    static void settle()
    {
        // One step can post the next, such as a reply that rebuilds a sheet, so the queue is run
        // repeatedly rather than once.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // processEvents() called outside a running event loop leaves deleteLater() objects alive,
        // so their deletion is flushed explicitly. Lookups after settle() then no longer find
        // widgets that were scheduled for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(BookingChatMenus, TheCalendarsBookingDetailGivesItsMenuToTheHostAndTheGuestOnly)
{
    struct Case {
        const char* id;
        const char* host;
        const char* guest;
        bool menu;
        QString personal;
    };
    // "acc1" is the host in the first case, the guest in the second and neither in the third,
    // which therefore has no menu.
    const QList<Case> cases{{"b-host", "acc1", "g2", true, QStringLiteral("Message")},
                            {"b-guest", "h2", "acc1", true, QStringLiteral("Message organizer")},
                            {"b-other", "h2", "g2", false, {}}};
    QList<Booking> bookings;
    for (const Case& c : cases)
        bookings.append(between(c.id, c.host, c.guest));
    QWidget window;
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("detail"), [&] { return new CalendarBookingDetail(*data, bookings); });
    auto* detail = host.dialog()->findChild<CalendarBookingDetail*>();
    ASSERT_NE(detail, nullptr);
    // Each booking says its date with the year, then its two times whole.
    const L10n::Formatter formatter;
    const Booking& first = bookings.first();
    EXPECT_EQ(detail->findChild<QLabel*>("calendar.bookingDetail.when")->text(),
              formatter.dayMonthYear(formatter.dateOf(first.start)) + u'\n' + formatter.time(first.start)
                  + QStringLiteral(" \u2013 ") + formatter.time(first.end));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* menu = detail->findChild<ItemParticipationChatMenu*>(QStringLiteral("guests.chats.") + c.id);
        // Compares presence with the expectation, so a menu that should not exist fails as well.
        // Asserting here also keeps the lines below from using a null menu.
        ASSERT_EQ(menu != nullptr, c.menu);
        if (!menu)
            continue;
        EXPECT_EQ(entries(menu), (QStringList{"guests.chats.item", "guests.chats.day", "guests.chats.guest"}));
        EXPECT_EQ(entryText(menu, "guests.chats.guest"), c.personal);
    }

    // The host writes to the guest: the chat opens once the sheet is closed.
    trigger(detail->findChild<ItemParticipationChatMenu*>("guests.chats.b-host"), "guests.chats.guest");
    settle();
    // The host's menu names the guest as the partner: for "b-host" that is "g2".
    EXPECT_EQ(lastBody("POST /api/v1/items/item-1/participation-chat").value("guestId").toString(), "g2");
    EXPECT_EQ(host.dialog(), nullptr);
    EXPECT_TRUE(routedTo("t1"));
}

// Done closes the detail while its meeting chat is still being opened; the
// chat still opens once the service answers.
TEST_F(BookingChatMenus, TheBookingDetailClosesWhileItsChatOpensAndTheChatStillOpens)
{
    SharedOutcome<bool> gate;
    // The answer is registered as usual, but its delivery waits for the gate, which holds the
    // request in flight for as long as the test needs.
    service.held.insert("POST /api/v1/bookings/b-chat/meeting", gate);
    service.answer("POST /api/v1/bookings/b-chat/meeting", 200,
                   booking_fixtures::body(booking("b-chat", 1, {{"chatThreadId", "t9"}})));
    QWidget window;
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("detail"), [&] {
        return new CalendarBookingDetail(*data, {Booking::fromJson(booking("b-chat", 1, {{"chatAvailable", true}}))});
    });
    host.dialog()->findChild<QPushButton*>("calendar.bookingDetail.chat.b-chat")->click();
    settle();
    // Confirms that the request is already out before Done is pressed; otherwise the test would
    // not cover closing in the middle of it.
    ASSERT_EQ(service.count("POST /api/v1/bookings/b-chat/meeting"), 1);
    host.dialog()->findChild<QPushButton*>("calendar.bookingDetail.done")->click();
    settle();
    EXPECT_EQ(host.dialog(), nullptr);
    // Still false while the gate is closed, so the route found at the end can be put down to the
    // answer.
    EXPECT_FALSE(routedTo("t9"));
    gate.resolve(true);
    settle();
    EXPECT_TRUE(routedTo("t9"));
}

// Adds a sheet host over a plain window and the answers a setup sheet asks for. By default the
// preview has no meetings; tests of the times replace that answer before they open the sheet.
class BookingSetupMenus : public BookingChatMenus {
protected:
    void SetUp() override
    {
        BookingChatMenus::SetUp();
        service.answer("GET /api/v1/items/i1/booking/preview", 200, R"({"meetings":[]})");
        service.answer("GET /api/v1/talk/config", 200, "{}");
        service.answer("POST /api/v1/integrations/google-calendar/retry", 200, R"({"available":true,"connected":true,"stuck":0})");
    }
    // The host's page of "i1" and its upcoming bookings, as the service
    // answers them.
    BookingPage answerPage(QJsonObject changes, const QJsonArray& upcoming = {})
    {
        // Starts from an open, bookable page without Google, whose "upcoming" count is the length
        // of the list passed in. `changes` may set the count alone, so a page can claim two
        // bookings while its list is empty.
        QJsonObject page{{"capacity", 1},         {"minHoursAhead", 0}, {"maxDaysAhead", 14}, {"gapMinutes", 0},
                         {"meetingMode", "none"}, {"itemId", "i1"},     {"open", true},       {"bookable", true},
                         {"upcoming", upcoming.size()},
                         {"googleCalendar", QJsonObject{{"available", false}, {"connected", false}, {"stuck", 0}}}};
        // Replaces whole top-level values without merging: a changed "googleCalendar" must bring
        // all the keys it needs, while {"open", false} leaves the rest of the page as it is.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            page[it.key()] = it.value();
        // The service gives the same page that is returned to the caller, so a reload by the sheet
        // finds what it was opened with.
        service.answer("GET /api/v1/items/i1/booking", 200, QJsonDocument(page).toJson());
        service.answer("GET /api/v1/items/i1/bookings", 200, booking_fixtures::list(upcoming));
        return BookingPage::fromJson(page);
    }
    BookingSetupSheet* open(const BookingPage& page, BookingSetupStep step)
    {
        window.show();
        host.present(QStringLiteral("setup"), [&] { return new BookingSetupSheet(test.session, data.get(), "i1", page, step); });
        auto* sheet = host.dialog()->findChild<BookingSetupSheet*>();
        // Lets the sheet's first requests finish, so callers see it loaded. The pointer is null if
        // no sheet was presented, hence the assertions in the tests.
        settle();
        return sheet;
    }

    // Presents an empty id with no factory to leave the host without a sheet before the next
    // round. Rounds whose sheet has already closed call it too.
    void close() { host.present(QString(), {}); }

    main_tab_test_support::TestSession test{service.transport()};
    QWidget window;
    // Declared after `window`, which it is built on, so it is also destroyed before it.
    SheetHost host{&window};
};

TEST_F(BookingSetupMenus, TheManageStepOffersTheItemsChatsWhileThereIsSomethingToTalkAbout)
{
    struct Case {
        const char* name;
        bool open;
        int upcoming;
        bool menu;
    };
    // Either an open page or at least one upcoming booking is enough for the menu; it is absent
    // when the page is closed and the count is 0.
    for (const Case c : {Case{"closed, nobody booked", false, 0, false}, Case{"closed, two booked", false, 2, true},
                         Case{"open", true, 0, true}}) {
        SCOPED_TRACE(c.name);
        BookingSetupSheet* sheet = open(answerPage({{"open", c.open}, {"upcoming", c.upcoming}}), BookingSetupStep::manage);
        ASSERT_NE(sheet, nullptr);
        auto* menu = sheet->findChild<ItemParticipationChatMenu*>(QStringLiteral("guests.chats"));
        EXPECT_EQ(menu != nullptr, c.menu);
        if (menu) {
            EXPECT_EQ(entries(menu), QStringList{"guests.chats.item"}) << "no date and no person for the whole item";
        }
        close();
    }

    // Each upcoming booking has its own menu, the host writing to the guest;
    // choosing a chat closes the sheet first.
    BookingSetupSheet* sheet = open(answerPage({}, {booking_fixtures::booking("b1", 1, {{"itemId", "i1"}})}),
                                    BookingSetupStep::manage);
    auto* row = sheet->findChild<ItemParticipationChatMenu*>(QStringLiteral("guests.chats.b1"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(entryText(row, "guests.chats.guest"), QStringLiteral("Message"));
    trigger(sheet->findChild<ItemParticipationChatMenu*>(QStringLiteral("guests.chats")), "guests.chats.item");
    settle();
    // The chat about the whole item is asked for with an empty body, naming neither a guest nor a
    // time. The route to t2 below shows that the request was really made.
    EXPECT_EQ(lastBody("POST /api/v1/items/i1/participation-chat"), QJsonObject());
    EXPECT_EQ(host.dialog(), nullptr);
    EXPECT_TRUE(routedTo("t2"));
}

// Done closes the setup sheet while an answer is awaited; what the answer
// still does then happens without it: a meeting chat opens (and closes the
// sheet when it is still up), an answered proposal makes the calendars
// read the booking again.
TEST_F(BookingSetupMenus, WorkGoesOnWhenTheSetupSheetClosesAndAMeetingChatClosesIt)
{
    using booking_fixtures::booking;
    const QJsonObject chat{{"itemId", "i1"}, {"chatAvailable", true}};
    QJsonObject proposed{{"itemId", "i1"}};
    // The proposal comes from the guest, which leaves the host to accept it.
    proposed["proposal"] = QJsonObject{{"start", ZazorClient::encodeDate(booking_fixtures::at(5))},
                                       {"end", ZazorClient::encodeDate(booking_fixtures::at(6))},
                                       {"by", "guest"}};
    const QJsonArray upcoming{booking("b1", 1, chat), booking("b3", 2, chat), booking("b2", 3, proposed)};
    // `closeFirst` presses Done before the answer is let through. An empty `thread` marks the case
    // that opens no chat and is judged by the calendar revision instead.
    struct Case {
        const char* button;
        const char* request;
        QByteArray answer;
        bool closeFirst;
        QString thread;
    };
    // The first case keeps the sheet up so that the answer itself has to close it; the other two
    // close it first and show that the answer still takes effect.
    const QList<Case> cases{
        {"booking.chat.b1", "POST /api/v1/bookings/b1/meeting", booking_fixtures::body(booking("b1", 1, {{"chatThreadId", "t5"}})),
         false, "t5"},
        {"booking.chat.b3", "POST /api/v1/bookings/b3/meeting", booking_fixtures::body(booking("b3", 2, {{"chatThreadId", "t6"}})),
         true, "t6"},
        {"booking.accept.b2", "POST /api/v1/bookings/b2/proposal", booking_fixtures::body(booking("b2", 3)), true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SharedOutcome<bool> gate;
        service.held.insert(c.request, gate);
        service.answer(c.request, 200, c.answer);
        BookingSetupSheet* sheet = open(answerPage({}, upcoming), BookingSetupStep::manage);
        ASSERT_NE(sheet, nullptr);
        auto* button = sheet->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
        ASSERT_EQ(service.count(c.request), 1);
        if (c.closeFirst) {
            host.dialog()->findChild<QPushButton*>("bookingSetup.done")->click();
            settle();
            EXPECT_EQ(host.dialog(), nullptr) << "Done waited for the answer";
        }
        // Read after the sheet has closed and before the gate opens, so the rise by one below
        // belongs to the answer alone.
        const qint64 revision = data->revision(AppData::Revision::calendar);
        gate.resolve(true);
        settle();
        EXPECT_EQ(host.dialog(), nullptr);
        if (!c.thread.isEmpty())
            EXPECT_TRUE(routedTo(c.thread));
        else
            EXPECT_EQ(data->revision(AppData::Revision::calendar), revision + 1);
        // Lifts the hold so that the spent gate does not stay in the service for the next round.
        service.held.remove(c.request);
        close();
    }
}

TEST_F(BookingSetupMenus, OnlyALinkThatIsAnAddressIsSharedAndStuckRemovalsAreRetried)
{
    BookingSetupSheet* sheet = open(answerPage({{"url", "https://zazor.app/b/Qx7"}}), BookingSetupStep::manage);
    auto* share = sheet->findChild<QPushButton*>(QStringLiteral("booking.share"));
    ASSERT_NE(share, nullptr);
    share->click();
    settle();
    // The share sheet has its own host inside the setup sheet, so closing it leaves the setup
    // sheet open.
    auto* shareHost = sheet->findChild<SheetHost*>(QStringLiteral("booking.shareSheet"));
    ASSERT_TRUE(shareHost && shareHost->dialog());
    EXPECT_EQ(shareHost->dialog()->findChild<ShareSheet*>()->url(), QUrl("https://zazor.app/b/Qx7"));
    ASSERT_TRUE(SheetHost::dismissSheet(shareHost->dialog()->findChild<ShareSheet*>()));
    EXPECT_FALSE(sheet->model().sharing()) << "closing the share sheet forgets the address";
    close();

    sheet = open(answerPage({{"url", "not a link"}}), BookingSetupStep::manage);
    // Copy is offered for any text the page gives as its url, while Share needs text that is an
    // address.
    EXPECT_NE(sheet->findChild<QPushButton*>(QStringLiteral("booking.copy")), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("booking.share")), nullptr);
    close();

    const QJsonObject google{{"available", true}, {"connected", true}, {"stuck", 2}};
    sheet = open(answerPage({{"googleCalendar", google}}), BookingSetupStep::how);
    auto* retry = sheet->findChild<QPushButton*>(QStringLiteral("google-stuck.retry"));
    ASSERT_NE(retry, nullptr);
    // isVisibleTo() asks whether the button would show along with the sheet, so the result does
    // not depend on the window's own state.
    EXPECT_TRUE(retry->isVisibleTo(sheet));
    // Opening the sheet may already have loaded the page, so the check after the retry compares
    // with this count and not with zero.
    const int loads = service.count("GET /api/v1/items/i1/booking");
    // Kept from before the click, so the comparison at the end proves it is the same object and
    // not a new row that looks alike.
    auto* row = sheet->findChild<GoogleStuckRow*>();
    retry->click();
    settle();
    EXPECT_EQ(service.count("POST /api/v1/integrations/google-calendar/retry"), 1);
    EXPECT_GT(service.count("GET /api/v1/items/i1/booking"), loads) << "the sheet reloads what is left";
    // The sheet rebuilt meanwhile, around the same row: a retry under way
    // stays under way while the reload runs.
    EXPECT_EQ(sheet->findChildren<GoogleStuckRow*>().size(), 1);
    EXPECT_EQ(sheet->findChild<GoogleStuckRow*>(), row);
}

TEST_F(BookingChatMenus, MyBookingsManageSectionCopiesAndOpensTheChatsAsTheGuest)
{
    service.answer("GET /api/v1/me/bookings", 200,
                   booking_fixtures::list({booking("b1", 1, {{"person", QJsonObject{{"userId", "acc1"}}}})}));
    MyBookingsView view([this] { return data->client(); }, data.get());
    view.show();
    settle();
    ASSERT_EQ(view.model().items().size(), 1);
    EXPECT_EQ(view.findChild<ItemParticipationChatMenu*>(), nullptr) << "folded away until Manage is opened";
    view.model().setOpenBooking(QStringLiteral("b1"));
    settle();
    auto* menu = view.findChild<ItemParticipationChatMenu*>(QStringLiteral("guests.chats.b1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entryText(menu, "guests.chats.guest"), QStringLiteral("Message organizer"));
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("calendarCopy")), nullptr);
    auto* cancel = view.findChild<QPushButton*>(QStringLiteral("booking.mine.cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ZazorButtonRoles::of(cancel), ZazorButtonRole::plainDestructive) << "borderless, in the danger colour";

    trigger(menu, "guests.chats.day");
    settle();
    // The chat of the day carries the time in "at", unlike the chat about the whole item, which
    // sends no fields.
    EXPECT_TRUE(lastBody("POST /api/v1/items/item-1/participation-chat").contains("at"));
    EXPECT_TRUE(routedTo("t1"));
}


// The history step leads back to the upcoming bookings only while the page
// can be booked; a page that no longer can shows its history alone.
TEST_F(BookingSetupMenus, TheHistoryStepLeadsToTheUpcomingBookingsOnlyOfABookablePage)
{
    for (const bool bookable : {true, false}) {
        SCOPED_TRACE(bookable ? "bookable" : "not bookable");
        // The page is closed in both rounds, so `bookable` is the one difference and alone decides
        // whether the way back exists.
        BookingSetupSheet* sheet =
            open(answerPage({{"bookable", bookable}, {"open", false}, {"past", 1}},
                            {booking_fixtures::booking("b1", 1, {{"itemId", "i1"}})}),
                 BookingSetupStep::history);
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.history")), nullptr);
        auto* upcoming = sheet->findChild<QPushButton*>(QStringLiteral("booking.toUpcoming"));
        ASSERT_EQ(upcoming != nullptr, bookable);
        if (upcoming) {
            upcoming->click();
            settle();
            // Besides changing the step, the click must bring up the booking itself, seen by the
            // menu of "b1".
            EXPECT_EQ(sheet->step(), BookingSetupStep::manage);
            EXPECT_NE(sheet->findChild<ItemParticipationChatMenu*>(QStringLiteral("guests.chats.b1")), nullptr);
        }
        close();
    }
}

// The chip of the day whose times show is marked: the first day's while
// none is chosen, the chosen day's once one is.
TEST_F(BookingSetupMenus, TheChipOfTheShownDayIsMarked)
{
    // Two days ahead lies inside the page's 14-day range whatever the hour the test runs at, so
    // the times are in the future.
    const QDateTime first(QDateTime::currentDateTimeUtc().addDays(2).date(), QTime(9, 0), Qt::UTC);
    const QDateTime second = first.addDays(1);
    QJsonArray meetings;
    for (const QDateTime& start : {first, second})
        meetings.append(QJsonObject{{"start", ZazorClient::encodeDate(start)},
                                    {"end", ZazorClient::encodeDate(start.addSecs(1800))},
                                    {"state", "free"}, {"capacity", 1}, {"bookings", QJsonArray()}});
    // Set before the sheet opens, because it reads the preview while open() settles.
    service.answer("GET /api/v1/items/i1/booking/preview", 200,
                   QJsonDocument(QJsonObject{{"meetings", meetings}}).toJson());
    BookingSetupSheet* sheet = open(answerPage({}), BookingSetupStep::when);
    ASSERT_NE(sheet, nullptr);
    // The key is the day in the sheet's own time zone, so chips are looked up by the same name the
    // sheet gave them.
    const auto keyOf = [&](const QDateTime& start) { return BookingFormat::dayKeyIn(start, sheet->model().zone()); };
    const auto marked = [&](const QDateTime& start) {
        auto* chip = sheet->findChild<BookingChip*>(QStringLiteral("booking.day.") + keyOf(start));
        // A day without a chip counts as not marked, so the checks that expect a mark also require
        // the chip to exist.
        return chip && chip->look().on;
    };
    const auto shows = [&](const QDateTime& start) {
        return sheet->findChild<BookingPreviewCell*>(QStringLiteral("booking.cell.") + start.toString(Qt::ISODate))
               != nullptr;
    };
    // The same sheet serves both rounds, so the round without a choice must come first: setDay()
    // in the second changes the model for good.
    for (const std::optional<QDateTime>& chosen : {std::optional<QDateTime>(), std::optional(second)}) {
        SCOPED_TRACE(chosen ? "second day chosen" : "none chosen");
        if (chosen)
            sheet->model().setDay(keyOf(*chosen));
        settle();
        // `!chosen` is true while the optional is empty: the first day is marked in round one, the
        // second day in round two.
        EXPECT_EQ(marked(first), !chosen);
        EXPECT_EQ(marked(second), chosen.has_value());
        EXPECT_EQ(shows(first), !chosen);
        EXPECT_EQ(shows(second), chosen.has_value());
    }
    // A chosen day that has left the preview shows the first day, marked.
    sheet->model().setDay(keyOf(first.addDays(10)));
    settle();
    EXPECT_TRUE(marked(first));
    EXPECT_TRUE(shows(first));
    EXPECT_FALSE(marked(second));
}

// Each time of the preview is drawn by its state: booked on a tint, removed
// struck and dashed, busy faded and out of reach, the chosen one outlined.
TEST_F(BookingSetupMenus, TheWhenStepDrawsEachTimeByItsState)
{
    const QDateTime day = QDateTime::currentDateTimeUtc().addDays(2);
    // Starts are an hour apart from 09:00 UTC and last half an hour: index 3 begins 10800 seconds
    // later and runs from 12:00 to 12:30.
    const QDateTime base(day.date(), QTime(9, 0), Qt::UTC);
    QJsonArray meetings;
    const char* states[] = {"free", "booked", "skipped", "busy"};
    for (int i = 0; i < 4; ++i) {
        QJsonObject meeting{{"start", ZazorClient::encodeDate(base.addSecs(3600 * i))},
                            {"end", ZazorClient::encodeDate(base.addSecs(3600 * i + 1800))},
                            {"state", states[i]}, {"capacity", 1}, {"bookings", QJsonArray()}};
        // Index 1 is "booked", the one state here that comes with a booking in its list.
        if (i == 1)
            meeting["bookings"] = QJsonArray{QJsonObject{{"id", "b1"}, {"name", "Ann"}}};
        meetings.append(meeting);
    }
    service.answer("GET /api/v1/items/i1/booking/preview", 200,
                   QJsonDocument(QJsonObject{{"meetings", meetings}}).toJson());
    BookingSetupSheet* sheet = open(answerPage({}), BookingSetupStep::when);
    ASSERT_NE(sheet, nullptr);
    using Look = BookingSetupRules::CellLook;
    // Rows follow `states`: a free time keeps the default look, booked sets the first flag,
    // skipped the second and third, busy the fourth.
    const Look expected[] = {{}, {true, false, false, false, false}, {false, true, true, false, false},
                             {false, false, false, true, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(states[i]);
        auto* cell = sheet->findChild<BookingPreviewCell*>(QStringLiteral("booking.cell.")
                                                           + base.addSecs(3600 * i).toString(Qt::ISODate));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->look(), expected[i]);
        // Only the busy cell, index 3, is disabled. A removed time stays enabled like the free and
        // booked ones.
        EXPECT_EQ(cell->isEnabled(), i != 3);
    }
    // No time is chosen in the sheet above, so the outline is checked by asking the rule directly
    // for a free time that is chosen.
    EXPECT_TRUE(BookingSetupRules::cellLook(Components::Schemas::BookingPreviewMeeting::StatePayload::free, true).outlined);
}


// A failed page of the history keeps the rows already shown and the
// cursor: the failure and Try again stand above them, More bookings asks for
// the same page again.
TEST_F(BookingSetupMenus, AFailedHistoryPageKeepsTheRowsAndMoreTriesTheSamePage)
{
    // Opens on the empty list that answerPage() registers. The list with "h1" is put in place
    // afterwards and fetched by the explicit loadHistory() call.
    BookingSetupSheet* sheet = open(answerPage({{"past", 2}, {"upcoming", 0}}), BookingSetupStep::history);
    ASSERT_NE(sheet, nullptr);
    // The second argument is the cursor for the page after this one, which makes the More button
    // appear.
    service.answer("GET /api/v1/items/i1/bookings", 200,
                   booking_fixtures::list({booking_fixtures::booking("h1", -10000, {{"itemId", "i1"}})}, "next"));
    sheet->model().loadHistory(false);
    settle();
    ASSERT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.history.h1")), nullptr);
    // Replaces the answer for the same path, so the next page fails while "h1" is already on
    // screen.
    service.answer("GET /api/v1/items/i1/bookings", 503, "{}");
    sheet->findChild<QPushButton*>(QStringLiteral("booking.historyMore"))->click();
    settle();
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.historyFailed")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.historyRetry")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.history.h1")), nullptr);
    // Looked up again rather than kept from before the click, because the sheet may have rebuilt
    // its rows while settling.
    auto* more = sheet->findChild<QPushButton*>(QStringLiteral("booking.historyMore"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isEnabled());

    service.answer("GET /api/v1/items/i1/bookings", 200,
                   booking_fixtures::list({booking_fixtures::booking("h2", -20000, {{"itemId", "i1"}})}));
    more->click();
    settle();
    // The failed try must neither lose the cursor nor move it on: the last request still asks for
    // "next".
    EXPECT_EQ(QUrlQuery(service.requests.last().url).queryItemValue("cursor"), "next");
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("booking.historyFailed")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.history.h1")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("booking.history.h2")), nullptr);
    // The second page came without a cursor, so there is nothing more to ask for and the button
    // goes, while "h1" and "h2" stand together.
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("booking.historyMore")), nullptr);
}

}  // namespace booking_chat_menus_test
