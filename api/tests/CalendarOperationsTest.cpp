/*
 * Checks the calendar side of ZazorClient from both ends: the request a call sends, and the record
 * or error its answer becomes. Tests on the CalendarOperations fixture put a canned answer in
 * place before the call, then look at the result or at the request sent. The table from
 * calendarCases() covers requests, while the tests after it cover refusals, decoding and malformed
 * answers. The authorisation test uses a loopback server instead, where headers and token renewal
 * can be watched. The last test needs no client and passes JSON through the records and back.
 */
#include "api/tests/CalendarFixtures.h"
#include "api/tests/OperationCases.h"
#include "api/tests/ZazorClientItemsFixtures.h"

#include "api/calendar/EventGuestsPage.h"
#include "api/client/TransportError.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/AcceptEventInviteResult.h"
#include "api/schema/Schemas/BlockBookerResult.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/BookingLink.h"
#include "api/schema/Schemas/BookingPage.h"
#include "api/schema/Schemas/BookingPreview.h"
#include "api/schema/Schemas/BookingSettings.h"
#include "api/schema/Schemas/BusySharing.h"
#include "api/schema/Schemas/CalendarFeedLink.h"
#include "api/schema/Schemas/CalendarFeedList.h"
#include "api/schema/Schemas/CalendarPage.h"
#include "api/schema/Schemas/CircleBusy.h"
#include "api/schema/Schemas/CreatePollBody.h"
#include "api/schema/Schemas/DatePoll.h"
#include "api/schema/Schemas/Discovery.h"
#include "api/schema/Schemas/DiscoveryAnswer.h"
#include "api/schema/Schemas/EventInvite.h"
#include "api/schema/Schemas/EventInvitePreview.h"
#include "api/schema/Schemas/ExternalCalendar.h"
#include "api/schema/Schemas/ExternalCalendarList.h"
#include "api/schema/Schemas/GoogleCalendarConnect.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"
#include "api/schema/Schemas/ItemBookingList.h"
#include "api/schema/Schemas/Meeting.h"
#include "api/schema/Schemas/MyBookingList.h"
#include "api/schema/Schemas/PeopleBusy.h"
#include "api/schema/Schemas/PublicBookingPage.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

#include <QtCore/QCoreApplication>

namespace calendar_operations_test {

using namespace zazor_client_test;
using Components::Schemas::Booking;
using Components::Schemas::BookingCancelReason;
using Components::Schemas::BookingMeetingMode;
using Components::Schemas::BookingPage;
using Components::Schemas::BookingSettings;
using Components::Schemas::CalendarEntry;
using Components::Schemas::CalendarFeedLink;
using Components::Schemas::CalendarFeedScope;
using Components::Schemas::CalendarFeedTarget;
using Components::Schemas::CalendarPage;
using Components::Schemas::CreatePollBody;
using Components::Schemas::DatePoll;
using Components::Schemas::DiscoveryAnswer;
using Components::Schemas::GuestStatus;
using Components::Schemas::Meeting;
using Components::Schemas::PollAnswerValue;
using Components::Schemas::PublicBookingPage;
namespace f = calendar_fixtures;

// Adds nothing to OperationTest except a suite name of its own. The tests below rely on two things
// it hands them: client, the object under test, and local, where answers are set before a call and
// sent requests are read afterwards.
class CalendarOperations : public OperationTest {};

// Builds the table of calls and expected requests. A row holds a label, the call on the client c,
// the expected method, path, query pairs and body, and the answer to give back. The answer has to
// fit the record that call decodes, or the row would fail on reading rather than on the request.
// That is why calls with the same result type, such as answerEvent and removeEventGuest, share one
// fixture.
QList<OperationCase> calendarCases()
{
    // The two ends use different offsets, so the create row shows the conversion to UTC:
    // 17:00+03:00 has to go out as 14:00:00.000Z, while 19:00Z keeps its hour and only gains
    // milliseconds. The zone name Asia/Almaty travels beside them unchanged and shifts neither
    // time.
    const auto poll = CreatePollBody::fromJson(JsonReader::parse(
        R"({"circleId":"c1","title":"Dinner","options":[{"start":"2025-03-05T17:00:00+03:00",
        "end":"2025-03-05T19:00:00Z"}],"timeZone":"Asia/Almaty"})"));
    // Only these three values are set, and the row that saves them expects a body with just these
    // three keys. An optional setting left unset, such as meetingMode or guestNote, must therefore
    // not appear, not even as null.
    BookingSettings settings;
    settings.capacity = 2;
    settings.minHoursAhead = 12;
    settings.maxDaysAhead = 14;
    // Times are expected in UTC with three decimals: midnight on 1 March at +05:00 becomes
    // 2025-02-28T19:00:00.000Z, and .5Z becomes .500Z. Ids inside a path are percent-encoded, c/1
    // as c%2F1, while query values are listed in plain form. Arguments passed as nullopt leave
    // their key out, and so does a false mine. An update with nothing to change still sends the
    // object "{}", unlike rows with an empty body entry, such as accepting an invitation. The last
    // flag of itemBookings picks the period, upcoming for false and past for true.
    return {
        // Calendar page, busy times, feeds and outside calendars
        {"calendar of everything",
         OPERATION(c.calendar(at("2025-03-01T00:00:00Z"), at("2025-04-12T00:00:00.5Z"), std::nullopt, std::nullopt,
                              false)),
         {"GET", "api/v1/calendar", {{"from", "2025-03-01T00:00:00.000Z"}, {"to", "2025-04-12T00:00:00.500Z"}}, {}},
         f::page},
        {"calendar of a space and a circle, mine",
         OPERATION(c.calendar(at("2025-03-01T00:00:00+05:00"), at("2025-03-02T00:00:00Z"), "s 1", "c&1", true)),
         {"GET",
          "api/v1/calendar",
          {{"from", "2025-02-28T19:00:00.000Z"},
           {"to", "2025-03-02T00:00:00.000Z"},
           {"spaceId", "s 1"},
           {"circleId", "c&1"},
           {"mine", "true"}},
          {}},
         f::page},
        {"circle busy",
         OPERATION(c.circleBusy("c/1", at("2025-03-01T00:00:00Z"), at("2025-03-08T00:00:00Z"))),
         {"GET", "api/v1/circles/c%2F1/busy", {{"from", "2025-03-01T00:00:00.000Z"}, {"to", "2025-03-08T00:00:00.000Z"}}, {}},
         f::circleBusy},
        {"people busy",
         OPERATION(c.peopleBusy(at("2025-03-01T00:00:00Z"), at("2025-03-08T00:00:00Z"))),
         {"GET", "api/v1/me/people-busy", {{"from", "2025-03-01T00:00:00.000Z"}, {"to", "2025-03-08T00:00:00.000Z"}}, {}},
         f::peopleBusy},
        {"busy sharing off",
         OPERATION(c.setBusySharing("c1", false)),
         {"PUT", "api/v1/circles/c1/busy-sharing", {}, R"({"enabled":false})"},
         R"({"enabled":false})"},
        {"feeds", OPERATION(c.calendarFeeds()), {"GET", "api/v1/me/calendar/feeds", {}, {}}, f::feeds},
        {"feed of one space",
         OPERATION(c.createCalendarFeed(CalendarFeedTarget::apple, CalendarFeedScope::space, "s1", "Asia/Almaty")),
         {"POST", "api/v1/me/calendar/feeds", {}, R"({"target":"apple","scope":"space","scopeId":"s1",
          "timeZone":"Asia/Almaty"})"},
         f::feedLink},
        {"feed of everything",
         OPERATION(c.createCalendarFeed(CalendarFeedTarget::link, CalendarFeedScope::all, std::nullopt, "UTC")),
         {"POST", "api/v1/me/calendar/feeds", {}, R"({"target":"link","scope":"all","timeZone":"UTC"})"},
         f::feedLink},
        {"revoke a feed",
         OPERATION(completed(c.revokeCalendarFeed("f/1"))),
         {"DELETE", "api/v1/me/calendar/feeds/f%2F1", {}, {}},
         R"({"deleted":true})"},
        {"outside calendars",
         OPERATION(c.externalCalendars()),
         {"GET", "api/v1/me/calendars", {}, {}},
         f::externalCalendars},
        {"connect an outside calendar without a name",
         OPERATION(c.addExternalCalendar("https://example.test/a.ics?x=1", std::nullopt)),
         {"POST", "api/v1/me/calendars", {}, R"({"url":"https://example.test/a.ics?x=1"})"},
         f::externalCalendar},
        {"connect an outside calendar with a name",
         OPERATION(c.addExternalCalendar("webcal://example.test/a", "Work")),
         {"POST", "api/v1/me/calendars", {}, R"({"url":"webcal://example.test/a","name":"Work"})"},
         f::externalCalendar},
        {"hide an outside calendar",
         OPERATION(c.updateExternalCalendar("e1", std::nullopt, false)),
         {"PATCH", "api/v1/me/calendars/e1", {}, R"({"visible":false})"},
         f::externalCalendar},
        {"change nothing of an outside calendar",
         OPERATION(c.updateExternalCalendar("e1", std::nullopt, std::nullopt)),
         {"PATCH", "api/v1/me/calendars/e1", {}, "{}"},
         f::externalCalendar},
        {"remove an outside calendar",
         OPERATION(completed(c.deleteExternalCalendar("e1"))),
         {"DELETE", "api/v1/me/calendars/e1", {}, {}},
         R"({"deleted":true})"},

        // Event guests and invitations
        {"guests", OPERATION(c.eventGuests("a1")), {"GET", "api/v1/items/a1/guests", {}, {}}, f::guestsPage},
        {"open an invitation link",
         OPERATION(c.createEventInvite("a1")),
         {"POST", "api/v1/items/a1/invite", {}, {}},
         f::invite},
        {"close the invitation link",
         OPERATION(c.revokeEventInvite("a1")),
         {"DELETE", "api/v1/items/a1/invite", {}, {}},
         f::guestsPage},
        {"going",
         OPERATION(c.answerEvent("a1", true)),
         {"POST", "api/v1/items/a1/guests/answer", {}, R"({"status":"going"})"},
         f::guestsPage},
        {"can't make it",
         OPERATION(c.answerEvent("a1", false)),
         {"POST", "api/v1/items/a1/guests/answer", {}, R"({"status":"declined"})"},
         f::guestsPage},
        {"messenger reminder off",
         OPERATION(c.remindEvent("a1", false)),
         {"POST", "api/v1/items/a1/guests/remind", {}, R"({"telegram":false})"},
         f::guestsPage},
        {"remove a guest",
         OPERATION(c.removeEventGuest("a1", "u2")),
         {"DELETE", "api/v1/items/a1/guests/u2", {}, {}},
         f::guestsPage},
        {"chat with a guest",
         OPERATION(c.openEventGuestChat("a1", "u2")),
         {"POST", "api/v1/items/a1/guests/u2/chat", {}, {}},
         f::thread},
        {"the item's chat",
         OPERATION(c.openItemTalk("a1", std::nullopt, std::nullopt)),
         {"POST", "api/v1/items/a1/participation-chat", {}, "{}"},
         f::thread},
        {"the chat of one person",
         OPERATION(c.openItemTalk("a1", std::nullopt, "u2")),
         {"POST", "api/v1/items/a1/participation-chat", {}, R"({"guestId":"u2"})"},
         f::thread},
        {"the chat of one date",
         OPERATION(c.openItemTalk("a1", at("2025-03-05T10:00:00+03:00"), std::nullopt)),
         {"POST", "api/v1/items/a1/participation-chat", {}, R"({"at":"2025-03-05T07:00:00.000Z"})"},
         f::thread},
        {"give a step back",
         OPERATION(c.takeStep("a1", "st1", false)),
         {"POST", "api/v1/items/a1/steps/st1/take", {}, R"({"taken":false})"},
         zazor_client_items_fixtures::item},
        {"invitation preview",
         OPERATION(c.eventInvitePreview("tok")),
         {"GET", "api/v1/event-invites/tok", {}, {}},
         f::invitePreview},
        {"accept an invitation",
         OPERATION(c.acceptEventInvite("tok")),
         {"POST", "api/v1/event-invites/tok/accept", {}, {}},
         f::accepted},

        // Date polls
        {"polls", OPERATION(c.polls()), {"GET", "api/v1/polls", {}, {}}, f::pollList},
        {"one poll", OPERATION(c.poll("p1")), {"GET", "api/v1/polls/p1", {}, {}}, f::poll},
        {"create a poll",
         OPERATION(c.createPoll(poll)),
         {"POST", "api/v1/polls", {}, R"({"circleId":"c1","title":"Dinner","options":[{
          "start":"2025-03-05T14:00:00.000Z","end":"2025-03-05T19:00:00.000Z"}],"timeZone":"Asia/Almaty"})"},
         f::poll},
        {"answer maybe",
         OPERATION(c.answerPoll("p1", "o1", PollAnswerValue::maybe)),
         {"PUT", "api/v1/polls/p1/answers", {}, R"({"answers":[{"optionId":"o1","value":"maybe"}]})"},
         f::poll},
        {"fix a poll",
         OPERATION(c.fixPoll("p1", "o1")),
         {"POST", "api/v1/polls/p1/fix", {}, R"({"optionId":"o1"})"},
         f::poll},
        {"cancel a poll", OPERATION(c.cancelPoll("p1")), {"POST", "api/v1/polls/p1/cancel", {}, "{}"}, f::poll},

        // Bookings
        {"booking page", OPERATION(c.itemBooking("a1")), {"GET", "api/v1/items/a1/booking", {}, {}}, f::bookingPage},
        {"save the least settings",
         OPERATION(c.saveBookingSettings("a1", settings)),
         {"PUT", "api/v1/items/a1/booking", {}, R"({"capacity":2,"minHoursAhead":12,"maxDaysAhead":14})"},
         f::bookingPage},
        {"open the link",
         OPERATION(c.openBookingLink("a1")),
         {"POST", "api/v1/items/a1/booking/link", {}, {}},
         R"({"url":"https://zazor.app/book/tok"})"},
        {"close the link",
         OPERATION(c.closeBookingLink("a1")),
         {"DELETE", "api/v1/items/a1/booking/link", {}, {}},
         f::bookingPage},
        {"first page of upcoming bookings",
         OPERATION(c.itemBookings("a1", std::nullopt, 30, false)),
         {"GET", "api/v1/items/a1/bookings", {{"limit", "30"}, {"period", "upcoming"}}, {}},
         f::bookingList},
        {"next page of past bookings",
         OPERATION(c.itemBookings("a1", "n+2", 30, true)),
         {"GET", "api/v1/items/a1/bookings", {{"limit", "30"}, {"cursor", "n+2"}, {"period", "past"}}, {}},
         f::bookingList},
        {"preview",
         OPERATION(c.bookingPreview("a1", at("2025-03-01T00:00:00Z"), at("2025-03-15T00:00:00Z"))),
         {"GET",
          "api/v1/items/a1/booking/preview",
          {{"from", "2025-03-01T00:00:00.000Z"}, {"to", "2025-03-15T00:00:00.000Z"}},
          {}},
         f::preview},
        {"remove one meeting",
         OPERATION(c.skipBookingMeeting("a1", at("2025-03-07T10:00:00Z"), true)),
         {"PUT", "api/v1/items/a1/booking/skips", {}, R"({"start":"2025-03-07T10:00:00.000Z","skip":true})"},
         f::bookingPage},
        {"public page", OPERATION(c.publicBooking("tok", false)), {"GET", "api/v1/book/tok", {}, {}}, f::publicPage},
        {"book",
         OPERATION(c.createBooking("tok", at("2025-03-07T10:00:00Z"))),
         {"POST", "api/v1/book/tok", {}, R"({"start":"2025-03-07T10:00:00.000Z"})"},
         f::booking},
        {"my bookings",
         OPERATION(c.myBookings("n2", 20, true)),
         {"GET", "api/v1/me/bookings", {{"limit", "20"}, {"cursor", "n2"}, {"period", "past"}}, {}},
         f::bookingList},
        {"move options",
         OPERATION(c.bookingMoveOptions("b1")),
         {"GET", "api/v1/bookings/b1/move-options", {}, {}},
         f::moveOptions},
        {"move",
         OPERATION(c.moveBooking("b1", at("2025-03-07T10:00:00Z"))),
         {"POST", "api/v1/bookings/b1/move", {}, R"({"start":"2025-03-07T10:00:00.000Z"})"},
         f::booking},
        {"reminder by messenger off",
         OPERATION(c.remindBooking("b1", false, std::nullopt)),
         {"POST", "api/v1/bookings/b1/remind", {}, R"({"telegram":false})"},
         f::booking},
        {"reminder a day ahead",
         OPERATION(c.remindBooking("b1", std::nullopt, 1440)),
         {"POST", "api/v1/bookings/b1/remind", {}, R"({"minutes":1440})"},
         f::booking},
        {"cancel",
         OPERATION(c.cancelBooking("b1", BookingCancelReason::hostUnavailable)),
         {"POST", "api/v1/bookings/b1/cancel", {}, R"({"reason":"host_unavailable"})"},
         f::booking},
        {"block the booker",
         OPERATION(c.blockBooker("b1")),
         {"POST", "api/v1/bookings/b1/block", {}, {}},
         R"({"cancelled":0})"},
        {"suggest a time",
         OPERATION(c.proposeBookingTime("b1", at("2025-03-06T10:00:00Z"))),
         {"POST", "api/v1/bookings/b1/propose", {}, R"({"start":"2025-03-06T10:00:00.000Z"})"},
         f::booking},
        {"decline a suggestion",
         OPERATION(c.answerBookingProposal("b1", false, at("2025-03-06T10:00:00Z"))),
         {"POST", "api/v1/bookings/b1/proposal", {}, R"({"accept":false,"start":"2025-03-06T10:00:00.000Z"})"},
         f::booking},
        {"open the meeting",
         OPERATION(c.openBookingMeeting("b1")),
         {"POST", "api/v1/bookings/b1/meeting", {}, {}},
         f::booking},

        // Google Calendar and discovery
        {"connect Google Calendar",
         OPERATION(c.connectGoogleCalendar("/items/a1?booking=how")),
         {"POST", "api/v1/integrations/google-calendar/connect", {}, R"({"returnTo":"/items/a1?booking=how",
          "native":true,"nativeScheme":"zazor"})"},
         f::googleConnect},
        {"confirm Google Calendar",
         OPERATION(c.confirmGoogleCalendar("s", "p")),
         {"POST", "api/v1/integrations/google-calendar/confirm", {}, R"({"state":"s","proof":"p"})"},
         f::googleStatus},
        {"retry removals",
         OPERATION(c.retryGoogleCalendarRemovals()),
         {"POST", "api/v1/integrations/google-calendar/retry", {}, {}},
         f::googleStatus},
        {"disconnect Google Calendar",
         OPERATION(c.disconnectGoogleCalendar()),
         {"DELETE", "api/v1/integrations/google-calendar", {}, {}},
         f::googleStatus},
        {"discovery", OPERATION(c.discovery()), {"GET", "api/v1/me/discovery", {}, {}}, "{}"},
        {"answer a hint later",
         OPERATION(c.answerDiscovery("h1", DiscoveryAnswer::later)),
         {"POST", "api/v1/me/discovery/h1", {}, R"({"answer":"later"})"},
         f::discovery},
    };
}


TEST_F(CalendarOperations, EveryOperationSendsItsExactRequest)
{
    expectEveryRequest(calendarCases());
}

// Their acknowledgements are read with the others' (AcknowledgementsTest.cpp).
TEST_F(CalendarOperations, ARefusedRemovalReachesTheCaller)
{
    // The answer must be in place before the call on the next line. Status and code come from
    // different places: 404 is the HTTP status, while not_found is read out of the error object in
    // the body.
    local.answers = {{404, R"({"error":{"code":"not_found","message":"No such feed"}})"}};
    const auto error = failureOf<ZazorClient::APIError>(client.revokeCalendarFeed("f1"));
    EXPECT_EQ(error.status, 404);
    EXPECT_EQ(error.code, QStringLiteral("not_found"));
}

// Gives the calls well-formed answers and looks at what is easily lost in decoding: absent
// optionals, enum values, nested objects and lists inside an envelope. The arguments hardly
// matter, because the answer is fixed by the first parameter of answerOf.
TEST_F(CalendarOperations, AnswersDecodeIntoTheirRecords)
{
    // The outside event checked below falls on 8 March although the call asks for 1 to 2 March.
    // The client hands over the page as answered and does not filter it by the requested range.
    const CalendarPage page = answerOf(f::page, [&] {
        return client.calendar(at("2025-03-01T00:00:00Z"), at("2025-03-02T00:00:00Z"), {}, {}, false);
    });
    // An ASSERT stops the test here if the count is off. With an EXPECT the next line would go on
    // to index an empty list, which is out of bounds for QList.
    ASSERT_EQ(page.entries.size(), 1);
    const CalendarEntry& row = page.entries[0];
    EXPECT_EQ(row._type, Components::Schemas::ItemType::event);
    EXPECT_EQ(row.booking->id, QStringLiteral("b1"));
    // The booking is present but names no host. A missing optional has to stay empty rather than
    // turn into an empty string, which would count as a value here.
    EXPECT_FALSE(row.booking->hostName);
    EXPECT_EQ(row.guest->status, CalendarEntry::GuestPayload::StatusPayload::declined);
    EXPECT_EQ(row.assignees.size(), 3);
    ASSERT_EQ(page.external.size(), 1);
    // Day texts of outside events are kept as they came.
    EXPECT_EQ(page.external[0].date, QStringLiteral("2025-03-08"));
    // With a day text there is no start instant. Inventing one, say midnight UTC, could move the
    // event to the day before for a viewer west of Greenwich.
    EXPECT_FALSE(page.external[0].start);

    const EventGuestsPage guests = answerOf(f::guestsPage, [&] { return client.eventGuests("a1"); });
    EXPECT_EQ(guests.item().title, QStringLiteral("Picnic"));
    EXPECT_EQ(guests.host().avatar, QJsonValue(QJsonObject{{"style", "bean"}}));
    ASSERT_EQ(guests.guests().size(), 2);
    EXPECT_FALSE(guests.guests()[0].name);
    EXPECT_EQ(guests.guests()[1].status, GuestStatus::invited);
    EXPECT_TRUE(guests.viewerIsGuest());
    EXPECT_EQ(guests.inviteExpiresAt(), at("2025-03-08T00:00:00Z"));
    EXPECT_FALSE(guests.remindTelegram());

    EXPECT_EQ(answerOf(f::thread, [&] { return client.openItemTalk("a1", std::nullopt, std::nullopt); }), "t1");
    EXPECT_EQ(answerOf(f::thread, [&] { return client.openEventGuestChat("a1", "u2"); }), "t1");
    const QList<DatePoll> polls = answerOf(f::pollList, [&] { return client.polls(); });
    ASSERT_EQ(polls.size(), 1);
    EXPECT_EQ(polls[0].status, DatePoll::StatusPayload::fixed);
    // An empty list is a proper answer and yields no polls. A body without the items key is a
    // different matter: the next test expects it to fail, so a broken answer is not mistaken for
    // having no polls.
    EXPECT_TRUE(answerOf(R"({"items":[]})", [&] { return client.polls(); }).isEmpty());
    // Move options come in the same kind of envelope, but under the key meetings instead of items.
    // In a meeting, mine holds the id of a booking, here b1, rather than a yes or no.
    const QList<Meeting> meetings = answerOf(f::moveOptions, [&] { return client.bookingMoveOptions("b1"); });
    ASSERT_EQ(meetings.size(), 1);
    EXPECT_EQ(meetings[0].mine, QStringLiteral("b1"));
    EXPECT_TRUE(answerOf(R"({"meetings":[]})", [&] { return client.bookingMoveOptions("b1"); }).isEmpty());

    // The call passes the reason other, yet the record says hostUnavailable. The result is built
    // from the answer alone, not from what was asked.
    const Booking booking = answerOf(f::booking, [&] { return client.cancelBooking("b1", BookingCancelReason::other); });
    EXPECT_EQ(booking.cancelReason, BookingCancelReason::hostUnavailable);
    EXPECT_EQ(booking.cancelledBy, Booking::CancelledByPayload::host);
    EXPECT_EQ(booking.proposal->by, Booking::ProposalPayload::ByPayload::guest);
    EXPECT_EQ(booking.meeting->threadId, QStringLiteral("t7"));
    EXPECT_FALSE(booking.person.name);
    const BookingPage bookingPage = answerOf(f::bookingPage, [&] { return client.itemBooking("a1"); });
    EXPECT_EQ(bookingPage.meetingMode, BookingMeetingMode::googleMeet);
    EXPECT_EQ(bookingPage.googleCalendar.stuck, 1);
    EXPECT_FALSE(answerOf(f::publicPage, [&] { return client.publicBooking("tok", false); }).mine);
    // An empty object is complete for discovery, since having no hint is an ordinary state. The
    // same body is an error for polls and bookingMoveOptions, whose lists are required.
    EXPECT_FALSE(answerOf("{}", [&] { return client.discovery(); }).hint);
}

// Damages answers in one spot or empties them, and expects a TransportError of kind decoding. No
// partial list and no default value may come out, because a caller could not tell them from
// complete data. An enum value this client does not know counts as damage too, so a new server
// value in these fields needs a client change first.
TEST_F(CalendarOperations, OneUndecodableElementFailsTheWholeAnswer)
{
    using Kind = ZazorClient::TransportError::Kind;
    // The status is 200 every time, so the failure can come only from reading the body. The
    // request is passed as a function and run after the answer is set; passing its result instead
    // would start it before that. The auto parameter lets one helper take calls with different
    // result types.
    const auto decodingFailure = [this](const QByteArray& answer, auto call) {
        local.answers = {{200, answer}};
        return failureOf<ZazorClient::TransportError>(call()).kind();
    };
    // The fixture is copied because QByteArray::replace works in place. It also matches the bytes
    // exactly and does nothing when the text is not found, so if a fixture is reformatted, for
    // instance with a space after a colon, the answer stays good and the expected failure does not
    // come.
    QByteArray feeds = f::feeds;
    feeds.replace("\"apple\"", "\"ical\"");
    EXPECT_EQ(decodingFailure(feeds, [&] { return client.calendarFeeds(); }), Kind::decoding);
    QByteArray polls = f::pollList;
    polls.replace("\"fixed\"", "\"closed\"");
    EXPECT_EQ(decodingFailure(polls, [&] { return client.polls(); }), Kind::decoding);
    EXPECT_EQ(decodingFailure("{}", [&] { return client.polls(); }), Kind::decoding);
    QByteArray guests = f::guestsPage;
    guests.replace("\"type\":\"event\"", "\"type\":\"meeting\"");
    EXPECT_EQ(decodingFailure(guests, [&] { return client.eventGuests("a1"); }), Kind::decoding);
    // Starting over from the fixture keeps the damage to one spot. With the wrong type still in
    // place, decoding would fail for that reason and the missing key would go untested.
    guests = f::guestsPage;
    // The comma goes together with the key, so the text stays valid JSON and the failure is about
    // the missing required key, not about syntax.
    guests.replace("\"inviteOpen\":true,", "");
    EXPECT_EQ(decodingFailure(guests, [&] { return client.answerEvent("a1", true); }), Kind::decoding);
    QByteArray page = f::page;
    // The word maybe is a valid poll answer, yet not a guest status in the calendar. A value is
    // checked against the set of its own field.
    page.replace("\"declined\"", "\"maybe\"");
    EXPECT_EQ(decodingFailure(page, [&] {
                  return client.calendar(at("2025-03-01T00:00:00Z"), at("2025-03-02T00:00:00Z"), {}, {}, false);
              }),
              Kind::decoding);
    EXPECT_EQ(decodingFailure("{}", [&] { return client.bookingMoveOptions("b1"); }), Kind::decoding);
    // Answers the caller uses are read also after a DELETE.
    EXPECT_EQ(decodingFailure("", [&] { return client.closeBookingLink("a1"); }), Kind::decoding);
    EXPECT_EQ(decodingFailure("", [&] { return client.disconnectGoogleCalendar(); }), Kind::decoding);
    // The body is valid JSON with two of the status keys, but a partial status is not filled up
    // with defaults.
    EXPECT_EQ(decodingFailure(R"({"available":true,"connected":true})", [&] { return client.retryGoogleCalendarRemovals(); }),
              Kind::decoding);
}

// The callback scheme is looked up when the call is made, not fixed when the client is built: the
// property is set after the client exists and still reaches the body. Without the property the
// scheme is zazor, as the table row for connecting shows.
TEST_F(CalendarOperations, GoogleCalendarIsLinkedBackToThisBuildsScheme)
{
    qApp->setProperty("ZazorURLScheme", QStringLiteral("zazor-direct"));
    answerOf(f::googleConnect, [&] { return client.connectGoogleCalendar("/book/tok"); });
    // An invalid QVariant removes a dynamic property in Qt. The application object is shared by
    // the tests in this process, so a leftover zazor-direct would make the connect row in
    // calendarCases(), which expects zazor, depend on the order of the tests.
    qApp->setProperty("ZazorURLScheme", QVariant());
    EXPECT_EQ(canonical(local.requests.last().body.value_or("")),
              canonical(R"({"returnTo":"/book/tok","native":true,"nativeScheme":"zazor-direct"})"));
}

// Shows that the token goes out only where the call is signed. Four requests are made in order: an
// invitation preview, a refused anonymous booking page, then a signed booking page that is refused
// once and repeated. The request counts are running totals, so the later checks depend on the
// earlier steps staying as they are.
TEST(CalendarAuthorisation, AnonymousRequestsCarryNoTokenAndAreNeverRenewed)
{
    LoopbackServer server;
    QtHttpTransport manager;
    auto script = std::make_shared<AuthScript>();
    const ZazorClient client(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    const auto refused = LoopbackServer::Response::json(401, R"({"error":{"code":"unauthorized","message":"No"}})");

    server.enqueue(LoopbackServer::Response::json(200, calendar_fixtures::invitePreview));
    EXPECT_EQ(run(client.eventInvitePreview("tok")).going, 0);
    server.enqueue(refused);
    // With false the 401 goes straight to the caller as an APIError. Renewing would be pointless,
    // as no token was sent that could have run out.
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.publicBooking("tok", false)).status, 401);
    EXPECT_EQ(script->refreshCalls, 0);
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_FALSE(server.requests().at(0).header("Authorization"));
    EXPECT_FALSE(server.requests().at(1).header("Authorization"));

    // Signed in, the page is asked with the token and renewed once.
    server.enqueue(refused);
    // This answer is for the repeat. The signed call first takes the queued 401, renews the token,
    // sends the request again and then gets this page, which the caller sees as a single success.
    server.enqueue(LoopbackServer::Response::json(200, calendar_fixtures::publicPage));
    EXPECT_EQ(run(client.publicBooking("tok", true)).title, QStringLiteral("Consultation"));
    EXPECT_EQ(script->refreshCalls, 1);
    ASSERT_EQ(server.requestCount(), 4);
    // The refused request carried the old token and the repeat the new one. Seeing first twice
    // would mean the token was renewed but not used.
    EXPECT_EQ(server.requests().at(2).header("Authorization"), QByteArray("Bearer first"));
    EXPECT_EQ(server.requests().at(3).header("Authorization"), QByteArray("Bearer second"));
}

// Reads each sample into its record, writes it back and expects the same JSON. A key the decoder
// skips would be missing from the output, and an absent optional written as null would be extra,
// so both directions are covered. The samples hold different record types, so each brings a small
// function that does the reading and writing.
TEST(CalendarRecords, RecordsWriteBackWhatTheyRead)
{
    // Each as the encoder writes it: optional keys only when present, dates
    // in UTC with milliseconds.
    const QList<std::pair<const char*, QByteArray (*)(const QJsonValue&)>> samples{
        {R"({"entries":[{"key":"k","itemId":"a1","title":"Swim","type":"shopping","spaceId":"s1","done":true,)"
         R"("dueAt":"2025-03-03T09:00:00.000Z","recurring":false,"current":true,"important":false,"assignees":[]}],)"
         R"("external":[{"key":"x","calendarId":"c","title":"Trip","allDay":false,"start":"2025-03-03T09:00:00.000Z"}]})",
         [](const QJsonValue& v) { return JsonWriter::serialize(CalendarPage::fromJson(v).toJson()); }},
        {R"({"title":"Consultation","meetings":[],"blocked":true,"viewerIsHost":false})",
         [](const QJsonValue& v) { return JsonWriter::serialize(PublicBookingPage::fromJson(v).toJson()); }},
        {R"({"capacity":1,"minHoursAhead":0,"maxDaysAhead":7,"meetingMode":"zazor","guestNote":"Bring a pen"})",
         [](const QJsonValue& v) { return JsonWriter::serialize(BookingSettings::fromJson(v).toJson()); }},
        {R"({"id":"p1","circleId":"c1","spaceId":"s1","title":"Dinner","createdBy":"u1","options":[],)"
         R"("participants":["u2","u1"],"answers":[{"userId":"u2","optionId":"o1","value":"no"}],)"
         R"("deadline":"2025-03-04T00:00:00.000Z","status":"cancelled","createdAt":"2025-03-01T08:00:00.000Z"})",
         [](const QJsonValue& v) { return JsonWriter::serialize(DatePoll::fromJson(v).toJson()); }},
        {R"({"url":"webcal://x","feed":{"id":"f1","target":"outlook","scope":"circle","scopeId":"c1",)"
         R"("createdAt":"2025-03-01T08:00:00.000Z"}})",
         [](const QJsonValue& v) { return JsonWriter::serialize(CalendarFeedLink::fromJson(v).toJson()); }},
    };
    for (const auto& [json, written] : samples) {
        SCOPED_TRACE(json);
        EXPECT_EQ(canonical(written(JsonReader::parse(json))), canonical(json));
    }
}

}  // namespace calendar_operations_test
