/*
 * Checks the list of a guest's own bookings at two levels: MyBookingsModel for paging, tabs, moves
 * and error texts, and MyBookingsView for what those states put on screen. HeldService keeps
 * requests in pending until the test answers them, so the state can be examined while a load runs.
 * ScriptedService answers through a handler, so runTask() can carry an action to its end. After an
 * answer, the view tests flush deferred deletes and posted events before they look for widgets.
 */
#include "DozudOru/booking/pages/MyBookingsModel.h"
#include "DozudOru/booking/pages/MyBookingsView.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/TypeScale.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/tests/booking/BookingFixtures.h"
#include "DozudOru/tests/calendar/HeldService.h"

#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"
#include "store/workspace/LocalWorkspace.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUrlQuery>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace my_bookings_model_test {

using namespace booking_fixtures;
using held_service::HeldService;
using main_tab_test_support::ScriptedService;
using main_tab_test_support::TestSession;

// Keeps the model's order, so a comparison with a list checks sorting and duplicates as well as
// membership.
QStringList ids(const MyBookingsModel& model)
{
    QStringList result;
    for (const auto& b : model.items())
        result.append(b.id);
    return result;
}

// A parameter that is absent gives an empty string, so comparing with "" does not tell a missing
// cursor from an empty one.
QString query(const ZazorClient::Request& request, const QString& name)
{
    return QUrlQuery(request.url).queryItemValue(name);
}

TEST(MyBookingsModel, PagesFollowTheCursorAndANextPageWaitsForAnyLoad)
{
    HeldService service;
    MyBookingsModel model([&service] { return service.client(); }, nullptr);
    // Fixes the model's clock, so the result does not depend on when the test runs.
    model.setNow([] { return nine; });
    model.start();
    ASSERT_EQ(service.pending.size(), 1u);
    EXPECT_EQ(query(service.pending.front()->request, "limit"), "30");
    EXPECT_EQ(query(service.pending.front()->request, "cursor"), "");
    service.answer(200, list({booking("a", 1), booking("b", 2)}, "c2"));
    EXPECT_EQ(ids(model), QStringList({"a", "b"}));
    EXPECT_EQ(model.cursor(), QString("c2"));

    // A reload runs: "More bookings" asks nothing.
    model.load(false);
    // Both calls start at once and their tasks are not awaited. The single pending request
    // afterwards is the reload from load(false); the next page was not asked for.
    model.load(true);
    EXPECT_EQ(service.pending.size(), 1u);
    service.answer(200, list({booking("a", 1), booking("b", 2)}, "c2"));

    model.load(true);
    ASSERT_EQ(service.pending.size(), 1u);
    EXPECT_EQ(query(service.pending.front()->request, "cursor"), "c2");
    // This page overlaps the first: b comes again and only c is new, so three ids remain. It
    // carries no cursor, which marks the end of the list.
    service.answer(200, list({booking("b", 2), booking("c", 3)}));
    EXPECT_EQ(ids(model), QStringList({"a", "b", "c"})) << "a booking repeated on the next page is listed once";
    EXPECT_FALSE(model.cursor());

    // A failed page keeps the list and the cursor for another try.
    model.load(false);
    service.answer(500);
    // The failed load sets failed() but does not take back loaded(), so the three bookings stay
    // listed beside the error.
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.loaded());
    EXPECT_EQ(ids(model), QStringList({"a", "b", "c"}));
}

// The guest's own workspace keeps no bookings and refuses the list: the
// screen says the list did not load and offers to load it again, as for
// any failed load.
TEST(MyBookingsModel, TheGuestsWorkspaceRefusesTheListAndTheScreenOffersARetry)
{
    L10n::configure(QStringLiteral("en"), {});
    const std::unique_ptr<LocalStore> store = LocalStore::open();
    LocalWorkspace workspace(*store, main_tab_test_support::user("guest-1"), QStringLiteral("Personal"), {});
    const ZazorClient client = ZazorClient(main_tab_test_support::config(), nullptr).onDevice(workspace.transport());
    MyBookingsView view([client] { return client; }, nullptr);
    view.show();
    // loaded() turns true after a refused first load too. It means that the first attempt is over,
    // not that a list arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.model().loaded(); }, eventWaitMs));
    EXPECT_TRUE(view.model().failed());
    EXPECT_FALSE(view.model().loading());
    // The lines of the earlier rebuilds go, the new ones come on screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    auto* line = view.findChild<QWidget*>(QStringLiteral("booking.mine.failed"));
    ASSERT_NE(line, nullptr);
    // Visibility is asked relative to the view, which leaves aside whether the view itself is on
    // screen.
    EXPECT_TRUE(line->isVisibleTo(&view));
    QStringList texts;
    for (const QLabel* label : line->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_EQ(texts, QStringList{L10n::string(QStringLiteral("booking.page.availabilityFailed"))});
    auto* retry = view.findChild<QPushButton*>(QStringLiteral("booking.mine.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisibleTo(&view));
    EXPECT_EQ(retry->text(), L10n::string(QStringLiteral("common.retry")));
    // A failed load must not also show the empty state, which would tell the guest that nothing is
    // booked.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("booking.mine.empty")), nullptr);
    // A retry asks again, and fails the same way.
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.model().loading(); }, eventWaitMs));
    EXPECT_TRUE(view.model().failed());
}

// Before the first page a spinner shows; a tab with nothing booked shows
// the screen's title, its symbol and the tab's own words.
TEST(MyBookingsModel, TheListSaysItIsLoadingThenThatTheTabIsEmpty)
{
    L10n::configure(QStringLiteral("en"), {});
    HeldService service;
    MyBookingsView view([&service] { return service.client(); }, nullptr);
    view.show();
    // processEvents() alone does not deliver deferred deletes when no event loop is running.
    // Without the explicit flush, findChild() could still return a widget that a rebuild has
    // replaced.
    const auto settled = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    // The view starts its first load by itself; once the request is pending, the list is certain
    // to be in its loading state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.pending.empty(); }, eventWaitMs));
    settled();
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("booking.mine.loading")), nullptr);
    EXPECT_EQ(view.findChild<EmptyStateView*>(QStringLiteral("booking.mine.empty")), nullptr);
    service.answer(200, list(QJsonArray()));
    settled();
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("booking.mine.loading")), nullptr);
    auto* empty = view.findChild<EmptyStateView*>(QStringLiteral("booking.mine.empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->symbol(), QStringLiteral("calendar.badge.clock"));
    EXPECT_EQ(empty->titleLabel()->text(), L10n::string(QStringLiteral("booking.mine.title")));
    EXPECT_EQ(empty->messageLabel()->text(), L10n::string(QStringLiteral("booking.mine.empty")));

    view.model().setHistory(true);
    service.answer(200, list(QJsonArray()));
    settled();
    // Looked up again, because the rebuild for the other tab may have deleted the earlier widget.
    empty = view.findChild<EmptyStateView*>(QStringLiteral("booking.mine.empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->messageLabel()->text(), L10n::string(QStringLiteral("booking.history.empty")));
}

// A card's time badge is the start in the headline over "– end" in the
// caption, 3 points apart, in digits of one width, read as one element.
// Its manage section opens from the whole header row, one card at a time.
TEST(MyBookingsModel, ACardReadsItsTimesAsOneAndOpensOneManageSection)
{
    L10n::configure(QStringLiteral("en"), {});
    HeldService service;
    MyBookingsView view([&service] { return service.client(); }, nullptr);
    view.resize(600, 900);
    view.show();
    const auto settled = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.pending.empty(); }, eventWaitMs));
    // This view runs on the real clock, so the bookings are placed two days ahead to count as
    // upcoming. The overrides replace the fixture's times: a runs from 48:00 to 48:30 hours from
    // now, b from 50:00 to 50:30.
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(2);
    const auto upcoming = [&later](const char* id, int hour) {
        return booking(id, 0, {{"start", ZazorClient::encodeDate(later.addSecs(hour * 3600))},
                               {"end", ZazorClient::encodeDate(later.addSecs(hour * 3600 + 1800))}});
    };
    service.answer(200, list({upcoming("a", 0), upcoming("b", 2)}));
    settled();

    QWidget* badge = view.findChild<QWidget*>(QStringLiteral("booking.mine.badge"));
    ASSERT_NE(badge, nullptr);
    auto* start = badge->findChild<QLabel*>(QStringLiteral("booking.mine.badge.start"));
    auto* end = badge->findChild<QLabel*>(QStringLiteral("booking.mine.badge.end"));
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->font().pointSizeF(), TypeScale::font(TypeScale::Style::headline).pointSizeF());
    EXPECT_EQ(end->font().pointSizeF(), TypeScale::font(TypeScale::Style::caption).pointSizeF());
    EXPECT_TRUE(end->text().startsWith(QStringLiteral("\u2013 ")));
    // The gap runs from the bottom edge of the start label to the top of the end label: with the
    // start at y 4 and 20 high, the end would have to be at y 27.
    EXPECT_EQ(end->y() - (start->y() + start->height()), 3);
    for (QLabel* line : {start, end})
        EXPECT_EQ(line->font(), MonospacedDigits::of(line->font()));
    // The badge's name joins both label texts with a space, and it reports no children, so a
    // screen reader does not stop at the two times separately.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(badge);
    EXPECT_EQ(read->text(QAccessible::Name), start->text() + QLatin1Char(' ') + end->text());
    EXPECT_EQ(read->childCount(), 0);

    // Collects the manage headers from top to bottom. The sort maps each position into the view
    // because y() is relative to a header's own parent, and findChildren() promises no order on
    // screen. Callers ask again before each click and so hold no header pointer across a rebuild.
    const auto headers = [&view] {
        QList<QAbstractButton*> found;
        for (FullRowDisclosure* group : view.findChildren<FullRowDisclosure*>())
            if (group->header()->objectName() == QLatin1String("booking.mine.manage") && group->isVisible())
                found.append(group->header());
        std::sort(found.begin(), found.end(), [&view](auto* a, auto* b) {
            return a->mapTo(&view, QPoint()).y() < b->mapTo(&view, QPoint()).y();
        });
        return found;
    };
    ASSERT_EQ(headers().size(), 2);
    // No manage section exists until a card is opened.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("booking.mine.manageSection")), nullptr);
    // A click at the row's empty trailing end counts.
    const auto click = [](QAbstractButton* header) {
        // Four pixels from the right edge at half height, away from the title, so the click lands
        // only if the header takes up the whole row.
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 4, header->height() / 2));
    };
    click(headers().at(0));
    settled();
    EXPECT_EQ(view.model().openBooking(), QString("a"));
    // Opens b while a is still open; openBooking() holds one id, so this must close a.
    click(headers().at(1));
    settled();
    EXPECT_EQ(view.model().openBooking(), QString("b"));
    // Counts visible sections rather than existing ones, since a closed section may remain as a
    // hidden child.
    int open = 0;
    for (QWidget* section : view.findChildren<QWidget*>(QStringLiteral("booking.mine.manageSection")))
        open += section->isVisible() ? 1 : 0;
    EXPECT_EQ(open, 1);
    // A click on the header that is already open closes it and leaves no open booking.
    click(headers().at(1));
    settled();
    EXPECT_EQ(view.model().openBooking(), std::nullopt);
    // The manage sections asked for the messenger link: those requests end
    // while the view is there to take their answers.
    while (!service.pending.empty())
        service.answer(0);
    settled();
}

// The host's proposal gives its time as the abbreviated date with its year
// and the short time, joined as the interface language joins them.
TEST(MyBookingsModel, AHostsProposalJoinsItsDateAndTimeAsTheLanguageDoes)
{
    L10n::configure(QStringLiteral("en"), {});
    HeldService service;
    MyBookingsView view([&service] { return service.client(); }, nullptr);
    view.resize(600, 900);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.pending.empty(); }, eventWaitMs));
    // Built in the system's time zone, so the label reads 9:00 AM on whatever machine runs the
    // test.
    const QDateTime proposed(QDate(2026, 12, 21), QTime(9, 0), QTimeZone::systemTimeZone());
    service.answer(200, list({booking("a", 1, {{"proposal", QJsonObject{{"start", ZazorClient::encodeDate(proposed)},
                                                                       {"end", ZazorClient::encodeDate(proposed.addSecs(3600))},
                                                                       {"by", "host"}}}})}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    auto* proposal = view.findChild<QLabel*>(QStringLiteral("booking.mine.proposal"));
    ASSERT_NE(proposal, nullptr);
    EXPECT_EQ(proposal->text(), QStringLiteral("The host suggests moving to Dec 21, 2026, 9:00 AM"));
    // Finishes requests still waiting while the view and its model exist to take the answers.
    while (!service.pending.empty())
        service.answer(0);
    QCoreApplication::processEvents();
}

TEST(MyBookingsModel, ALateAnswerOfTheOtherTabIsDropped)
{
    HeldService service;
    MyBookingsModel model([&service] { return service.client(); }, nullptr);
    // The clock stands one day after nine, so that booking 1 has ended and booking 30 has not.
    model.setNow([] { return nine.addDays(1); });
    model.start();
    model.setHistory(true);
    // Switching tabs does not withdraw the first request: both loads are pending, the upcoming one
    // in front and the past one behind it.
    ASSERT_EQ(service.pending.size(), 2u);
    EXPECT_EQ(query(service.pending.back()->request, "period"), "past");
    // Answers the older request, which belongs to the tab just left. Neither its booking nor its
    // cursor u2 may reach the model.
    service.answer(200, list({booking("upcoming", 30)}, "u2"));
    EXPECT_TRUE(model.items().isEmpty());
    EXPECT_FALSE(model.loaded());
    EXPECT_TRUE(model.loading()) << "the past tab's load still runs";
    // The answer contains a booking that has not ended by the model's clock; the past tab leaves
    // it out but still takes the cursor p2.
    service.answer(200, list({booking("ended", 1), booking("not-ended", 30)}, "p2"));
    EXPECT_EQ(ids(model), QStringList({"ended"}));
    EXPECT_EQ(model.cursor(), QString("p2"));
    EXPECT_FALSE(model.loading());
}

TEST(MyBookingsModel, AFailedMoveKeepsTheSheetAndRefreshesTheTimes)
{
    L10n::configure(QStringLiteral("en"), {});
    ScriptedService service;
    TestSession test{service.transport()};
    test.startLocal();
    // The handler captures this by reference, so a later change decides how the next move is
    // answered.
    int moveStatus = 409;
    service.handler = [&](const ZazorClient::Request& request) -> ZazorClient::Response {
        const QString path = ScriptedService::pathOf(request);
        if (path == "api/v1/me/bookings")
            return {200, list({booking("a", 1), booking("b", 2)})};
        if (path == "api/v1/bookings/a/move-options")
            return {200, body({{"meetings", QJsonArray{meeting(5)}}})};
        if (path == "api/v1/bookings/a/move")
            return {moveStatus, moveStatus == 200 ? body(booking("a", 5)) : QByteArray(R"({"error":{"code":"taken"}})")};
        return {404, "{}"};
    };
    MyBookingsModel model([&test] { return test.session.client(); }, nullptr);
    runTask(model.load(false));
    // A copy, so it stays valid and keeps the old start while the model changes its list.
    const auto a = model.items().first();
    model.openMove(a);
    runTask(model.loadSlots(a));
    ASSERT_TRUE(model.slots());

    // Loading the times has already counted here, so only the difference shows that the refused
    // move asked for them once more.
    const int optionsBefore = service.count("api/v1/bookings/a/move-options");
    runTask(model.move(a, model.slots()->first()));
    EXPECT_TRUE(model.moveFailed());
    EXPECT_TRUE(model.moving()) << "the sheet stays open";
    EXPECT_EQ(service.count("api/v1/bookings/a/move-options"), optionsBefore + 1);
    EXPECT_EQ(ids(model), QStringList({"a", "b"}));
    EXPECT_FALSE(model.busy());

    moveStatus = 200;
    // The old handler is copied into the new one before the assignment, so inner calls the earlier
    // script and not itself. With the list now answering 500, the new order below cannot come from
    // a reload: the model must place the moved booking itself. Its start goes from 1 to 5, behind
    // b at 2.
    service.handler = [inner = service.handler](const ZazorClient::Request& request) {
        if (ScriptedService::pathOf(request) == "api/v1/me/bookings")
            return ZazorClient::Response{500, "{}"};
        return inner(request);
    };
    runTask(model.move(a, model.slots()->first()));
    EXPECT_FALSE(model.moving());
    EXPECT_EQ(ids(model), QStringList({"b", "a"})) << "the moved booking stands at its new start at once";
}

TEST(MyBookingsModel, ActionFailuresTellTheirOwnTexts)
{
    L10n::configure(QStringLiteral("en"), {});
    ScriptedService service;
    TestSession test{service.transport()};
    test.startLocal();
    service.handler = [&](const ZazorClient::Request& request) -> ZazorClient::Response {
        const QString path = ScriptedService::pathOf(request);
        if (path == "api/v1/me/bookings")
            return {200, list({booking("a", 1, {{"proposal", QJsonObject{{"start", ZazorClient::encodeDate(at(4))},
                                                                         {"end", ZazorClient::encodeDate(at(5))},
                                                                         {"by", "host"}}}})})};
        if (path == "api/v1/bookings/a/meeting")
            return {200, body(booking("a", 1))};
        // Requests without a branch above fail with 503, among them the proposal answer, the
        // cancel and the reminder.
        return {503, "{}"};
    };
    MyBookingsModel model([&test] { return test.session.client(); }, nullptr);
    runTask(model.load(false));
    const auto a = model.items().first();

    runTask(model.answer(a, true));
    EXPECT_EQ(model.actionError(), QString("The time has just changed — look at the new suggestion"));
    // Cleared after each action, so the next check cannot pass on a text left by the one before.
    model.dismissError();
    // The request succeeds with 200, but the booking in the answer names no thread; the model must
    // report that as a failure as well.
    runTask(model.openChat(a));
    EXPECT_EQ(model.actionError(), QString("Could not open the chat")) << "an answer without a thread";
    model.dismissError();
    runTask(model.cancel(a, Components::Schemas::BookingCancelReason::plansChanged));
    EXPECT_EQ(model.actionError(), QString("Something went wrong"));
    EXPECT_EQ(ids(model), QStringList({"a"}));
    // Unlike the actions above, remindBefore() lets the failure reach its caller, which has to
    // handle it.
    EXPECT_ANY_THROW(runTask(model.remindBefore("a", 15))) << "the reminder menu shows its own line";
}

}  // namespace my_bookings_model_test
