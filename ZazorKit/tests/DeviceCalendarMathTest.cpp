/*
 * Checks how events of the device's calendars are turned into outside events, filtered to a range
 * and linked back to the device's calendar. external() writes the device's identifiers into a
 * prefixed key and calendar id, and eventId(), calendarId() and calshowURL() later read them or
 * the event's time back, so both directions have to agree on the format. Most moments are given in
 * UTC, which keeps the expected days independent of the machine's time zone.
 */
#include "ZazorKit/calendar/DeviceCalendarMath.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace device_calendar_math_tests {

using namespace calendar_test;
using DeviceCalendarMath::Event;
using Components::Schemas::ExternalEvent;

// Makes an event that is not all-day, cancelled or declined and has no location, so that a test
// sets only what it is about.
Event timed(const char* id, const char* start, const char* end, const char* calendar = "C")
{
    return {id, calendar, QStringLiteral("Meeting"), at(start), at(end), false, std::nullopt, false, false};
}

Event allDay(const char* id, const char* start, const char* end)
{
    Event event = timed(id, start, end);
    event.allDay = true;
    return event;
}

// Whole seconds from 1970, or from a later origin when its own offset is given in since.
QString seconds(const char* moment, qint64 since = 0)
{
    return QString::number(at(moment).toSecsSinceEpoch() - since);
}

// Seconds from the start of 1970 to the start of 2001 in UTC, the origin that calshow addresses
// count from.
constexpr qint64 since2001 = 978307200;

TEST(DeviceCalendarMath, EventsBecomeOutsideEventsMarkedAsTheDevices)
{
    const Calendar utc = Calendar::utc();
    Event meeting = timed("E1", "2024-05-10T10:00:00Z", "2024-05-10T11:00:00Z");
    meeting.location = QStringLiteral("Room 2");
    const ExternalEvent converted = DeviceCalendarMath::external(meeting, utc);
    // The start is part of the key, here device:E1:1715335200, so occurrences of one event at
    // different times get different keys.
    EXPECT_EQ(converted.key, "device:E1:" + seconds("2024-05-10T10:00:00Z"));
    EXPECT_EQ(converted.calendarId, "device:C");
    EXPECT_EQ(converted.start, meeting.start);
    EXPECT_EQ(converted.end, meeting.end);
    EXPECT_FALSE(converted.date);
    EXPECT_EQ(converted.location, "Room 2");
    EXPECT_TRUE(DeviceCalendarMath::isDevice(converted));
    EXPECT_EQ(DeviceCalendarMath::calendarId(converted), "C");
    EXPECT_EQ(DeviceCalendarMath::eventId(converted), "E1");
    // The device's identifiers may hold colons of their own.
    const ExternalEvent colons = DeviceCalendarMath::external(timed("a:b@host", "2024-05-10T10:00:00Z", "2024-05-10T11:00:00Z"), utc);
    // The key is device:a:b@host:1715335200, so the identifier is everything between the first and
    // the last colon; splitting at each colon would cut it short.
    EXPECT_EQ(DeviceCalendarMath::eventId(colons), "a:b@host");
    EXPECT_EQ(DeviceCalendarMath::calshowURL(converted, utc),
              QUrl("calshow:" + seconds("2024-05-10T10:00:00Z", since2001)));

    // An all-day event covers its day whichever way the device gives its end.
    for (const char* end : {"2024-05-11T00:00:00Z", "2024-05-10T23:59:59Z", "2024-05-10T00:00:00Z"}) {
        // The end date is exclusive: the end may be the next midnight, a second before it or the
        // start itself, and each time the event covers 10 May and ends on 11 May.
        const ExternalEvent day = DeviceCalendarMath::external(allDay("D", "2024-05-10T00:00:00Z", end), utc);
        EXPECT_EQ(day.date, "2024-05-10") << end;
        EXPECT_EQ(day.endDate, "2024-05-11") << end;
        EXPECT_FALSE(day.start);
    }
    const ExternalEvent day = DeviceCalendarMath::external(allDay("D", "2024-05-10T00:00:00Z", "2024-05-11T00:00:00Z"), utc);
    // An all-day event opens at noon of its day in the given calendar, and noon in Moscow is 09:00
    // UTC.
    EXPECT_EQ(DeviceCalendarMath::calshowURL(day, utc), QUrl("calshow:" + seconds("2024-05-10T12:00:00Z", since2001)));
    EXPECT_EQ(DeviceCalendarMath::calshowURL(day, in("Europe/Moscow")),
              QUrl("calshow:" + seconds("2024-05-10T09:00:00Z", since2001)));

    // An end before the start becomes the start.
    EXPECT_EQ(DeviceCalendarMath::external(timed("E", "2024-05-10T10:00:00Z", "2024-05-10T09:00:00Z"), utc).end,
              at("2024-05-10T10:00:00Z"));
}

TEST(DeviceCalendarMath, EventsOfARange)
{
    const Calendar utc = Calendar::utc();
    const QDateTime from = at("2024-05-10T00:00:00Z");
    const QDateTime to = at("2024-05-11T00:00:00Z");
    Event cancelled = timed("X1", "2024-05-10T12:00:00Z", "2024-05-10T13:00:00Z");
    cancelled.cancelled = true;
    // Copied from the cancelled event and then reset, so that being declined is the only reason to
    // hide it.
    Event declined = cancelled;
    declined.cancelled = false;
    declined.declined = true;
    // Timed events that only touch the range at either end are kept, but yesterday's all-day event
    // is not. The second "same" starts 0.4 seconds later, which gives the same key in whole
    // seconds, so only the first stays.
    const QList<Event> events{
        timed("late", "2024-05-11T00:00:00Z", "2024-05-11T01:00:00Z"),
        timed("endsAtFrom", "2024-05-09T23:00:00Z", "2024-05-10T00:00:00Z"),
        allDay("yesterday", "2024-05-09T00:00:00Z", "2024-05-10T00:00:00Z"),
        allDay("tomorrow", "2024-05-11T00:00:00Z", "2024-05-12T00:00:00Z"),
        timed("otherCalendar", "2024-05-10T08:00:00Z", "2024-05-10T09:00:00Z", "Z"),
        cancelled,
        declined,
        timed("same", "2024-05-10T09:00:00Z", "2024-05-10T10:00:00Z"),
        timed("same", "2024-05-10T09:00:00.400Z", "2024-05-10T11:00:00Z"),
        timed("inverted", "2024-05-10T09:00:00Z", "2024-05-10T08:00:00Z"),
    };
    QStringList keys;
    // The second part of the key is the identifier, as none of these contains a colon. The result
    // runs by start, and equal starts keep their order in the list.
    for (const ExternalEvent& event : DeviceCalendarMath::events(events, {"C"}, from, to, utc))
        keys.append(event.key.section(u':', 1, 1));
    EXPECT_EQ(keys, QStringList({"endsAtFrom", "same", "inverted", "late", "tomorrow"}));
    EXPECT_FALSE(DeviceCalendarMath::shown(declined));
    EXPECT_TRUE(DeviceCalendarMath::events(events, {}, from, to, utc).isEmpty());
}

TEST(DeviceCalendarMath, ChoiceOfCalendarsAndMarks)
{
    // An empty choice means all calendars until the flag is set, and then it means none. A chosen
    // calendar stays chosen even if the device doesn't list it at present.
    EXPECT_EQ(DeviceCalendarMath::selection({}, false, {"A", "B"}), QSet<QString>({"A", "B"}));
    EXPECT_EQ(DeviceCalendarMath::selection({}, true, {"A", "B"}), QSet<QString>());
    EXPECT_EQ(DeviceCalendarMath::selection({"A"}, false, {"B"}), QSet<QString>({"A"}));

    ExternalEvent event;
    event.calendarId = QStringLiteral("device:");
    // The bare prefix yields an empty identifier, which is still a value; a prefix in other case
    // yields none at all.
    EXPECT_EQ(DeviceCalendarMath::calendarId(event), QString());
    event.calendarId = QStringLiteral("Device:C");
    EXPECT_FALSE(DeviceCalendarMath::calendarId(event));

    const Calendar utc = Calendar::utc();
    // Dates are read leniently: missing zeros and a leading part that is no number are accepted,
    // but without a day there is no address.
    event.date = QStringLiteral("2024-5-7");
    EXPECT_EQ(DeviceCalendarMath::calshowURL(event, utc), QUrl("calshow:" + seconds("2024-05-07T12:00:00Z", since2001)));
    event.date = QStringLiteral("x-2024-05-10");
    EXPECT_EQ(DeviceCalendarMath::calshowURL(event, utc), QUrl("calshow:" + seconds("2024-05-10T12:00:00Z", since2001)));
    event.date = QStringLiteral("2024-05");
    EXPECT_FALSE(DeviceCalendarMath::calshowURL(event, utc));
    event.date.reset();
    EXPECT_FALSE(DeviceCalendarMath::calshowURL(event, utc));
}

} // namespace device_calendar_math_tests
