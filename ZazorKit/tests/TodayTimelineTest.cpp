/*
 * Checks how a day's entries are split around the present moment, how the time left is worded, how
 * outside events become entries, and which day and offset a moment has in a zone. An entry without
 * a start is a point at its due time, and one due at 23:59 without a start stands for the whole
 * day. Most expectations sit on an edge: the second an entry starts or ends, the half minute, the
 * change to summer time.
 */
#include "ZazorKit/calendar/DailyDay.h"
#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace today_timeline_tests {

using namespace calendar_test;
using TodayTimeline::Entry;
using TodayTimeline::Soon;
using Components::Schemas::ExternalEvent;

// The key is also the title, and the results below are compared by key. An empty start makes a
// point entry.
Entry entry(const char* key, std::optional<QDateTime> start, QDateTime due, bool done = false)
{
    Entry e;
    e.key = QString::fromLatin1(key);
    e.title = e.key;
    e.startAt = start;
    e.dueAt = due;
    e.done = done;
    return e;
}

TEST(TodayTimeline, NowNextAndPast)
{
    const Calendar almaty = in("Asia/Almaty");
    const QDateTime now = wall("Asia/Almaty", "2025-03-11T12:00:00");
    // A point still runs 10 minutes after its time and is over after 30. A timed entry includes
    // its start and excludes its end. A done entry is past even when it starts later. The inverted
    // one starts after now and ends before it, so it is both next and past. The wholeDay entry is
    // in none of the three lists.
    const QList<Entry> entries{
        entry("later", std::nullopt, now.addSecs(3600)),
        entry("pointRunning", std::nullopt, now.addSecs(-600)),
        entry("pointOver", std::nullopt, now.addSecs(-1800)),
        entry("doneLater", now.addSecs(3600), now.addSecs(7200), true),
        entry("startsNow", now, now.addSecs(600)),
        entry("endsNow", now.addSecs(-600), now),
        entry("inverted", now.addSecs(3600), now.addSecs(-3600)),
        entry("alsoLater", now.addSecs(3600), now.addSecs(5400)),
        entry("wholeDay", std::nullopt, wall("Asia/Almaty", "2025-03-11T23:59:30")),
        entry("at2358", std::nullopt, wall("Asia/Almaty", "2025-03-11T23:58:00")),
        entry("timedTo2359", now, wall("Asia/Almaty", "2025-03-11T23:59:00")),
    };
    const TodayTimeline::Line line = TodayTimeline::line(entries, now, almaty);
    EXPECT_EQ(each(line.now, &Entry::key), QStringList({"pointRunning", "startsNow", "timedTo2359"}));
    EXPECT_EQ(each(line.next, &Entry::key), QStringList({"later", "inverted", "alsoLater", "at2358"}));
    // The order is by start, or by due time where there is none: 11:30, 11:50, 13:00, 13:00. Equal
    // starts keep their input order, so doneLater precedes inverted.
    EXPECT_EQ(each(line.past, &Entry::key), QStringList({"pointOver", "endsNow", "doneLater", "inverted"}));
    EXPECT_EQ(TodayTimeline::line({}, now, almaty), TodayTimeline::Line());
    EXPECT_TRUE(TodayTimeline::isAllDay(entries[8], almaty));
    // Due at 23:59 as well, but it has a start, so it is an ordinary timed entry.
    EXPECT_FALSE(TodayTimeline::isAllDay(entries[10], almaty));
}

TEST(TodayTimeline, HowSoon)
{
    const QDateTime now = at("2025-03-11T12:00:00Z");
    const auto startingIn = [&](qint64 seconds) {
        return TodayTimeline::minutesUntil(entry("e", std::nullopt, now.addSecs(seconds)), now);
    };
    // Seconds round to the nearest minute, halves upward: 89 gives 1 and 90 gives 2. A moment
    // already past gives 0, not a negative number.
    EXPECT_EQ(startingIn(89), 1);
    EXPECT_EQ(startingIn(90), 2);
    EXPECT_EQ(startingIn(30), 1);
    EXPECT_EQ(startingIn(29), 0);
    EXPECT_EQ(startingIn(-600), 0);
    // The start decides, not the due time ten minutes ahead.
    EXPECT_EQ(TodayTimeline::minutesUntil(entry("e", now.addSecs(-60), now.addSecs(600)), now), 0);

    EXPECT_EQ(TodayTimeline::soon(0), Soon::inMinutes(0));
    EXPECT_EQ(TodayTimeline::soon(59), Soon::inMinutes(59));
    EXPECT_EQ(TodayTimeline::soon(60), Soon::inHours(1));
    EXPECT_EQ(TodayTimeline::soon(61), Soon::inHoursMinutes(1, 1));
    EXPECT_EQ(TodayTimeline::soon(150), Soon::inHoursMinutes(2, 30));
    // Negative minutes are not clamped here; division truncates toward zero, so -90 splits into -1
    // hour and -30 minutes.
    EXPECT_EQ(TodayTimeline::soon(-60), Soon::inHours(-1));
    EXPECT_EQ(TodayTimeline::soon(-90), Soon::inHoursMinutes(-1, -30));

    EXPECT_EQ(TodayTimeline::spaceHue(""), 0);
    // Agrees with a string hash of multiplier 31 reduced to a hue: (97 * 31 + 98) * 31 + 99 =
    // 96354, and 96354 mod 360 = 234.
    EXPECT_EQ(TodayTimeline::spaceHue("abc"), 234);
}

TEST(TodayTimeline, RowsOfOutsideEvents)
{
    const Calendar berlin = in("Europe/Berlin");
    ExternalEvent trip;
    trip.key = QStringLiteral("x1");
    trip.title = QStringLiteral("Trip");
    trip.allDay = true;
    trip.date = QStringLiteral("2025-03-29");
    // The end date is exclusive, so the event covers the 29th, 30th and 31st. Each row adds its
    // day to the key, which keeps the rows of one event distinct.
    trip.endDate = QStringLiteral("2025-04-01");
    const QList<Entry> rows = TodayTimeline::external(trip, QStringLiteral("Work"), 210, berlin);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(each(rows, &Entry::key), QStringList({"x1:2025-03-29", "x1:2025-03-30", "x1:2025-03-31"}));
    // Berlin changes to summer time on this day, so 24 hours added to the previous row would not
    // land on 23:59.
    EXPECT_EQ(localText(berlin, rows[1].dueAt), "2025-03-30 23:59:00");
    EXPECT_EQ(rows[0].calendarName, "Work");
    EXPECT_EQ(rows[0].hue, 210);
    EXPECT_FALSE(rows[0].itemId);
    EXPECT_TRUE(TodayTimeline::isAllDay(rows[2], berlin));

    // 41 days by the calendar, cut to 31 rows.
    trip.endDate = QStringLiteral("2025-05-09");
    EXPECT_EQ(TodayTimeline::external(trip, std::nullopt, std::nullopt, berlin).size(), 31);
    // An end equal to the start would leave no days, yet the event still gets its one row, as it
    // does with no end at all.
    trip.endDate = trip.date;
    EXPECT_EQ(TodayTimeline::external(trip, std::nullopt, std::nullopt, berlin).size(), 1);
    trip.endDate.reset();
    EXPECT_EQ(TodayTimeline::external(trip, std::nullopt, std::nullopt, berlin).size(), 1);

    // An unreadable day falls back to the start.
    trip.date = QStringLiteral("soon");
    trip.start = at("2025-03-29T10:00:00Z");
    const QList<Entry> point = TodayTimeline::external(trip, std::nullopt, std::nullopt, berlin);
    ASSERT_EQ(point.size(), 1);
    // A row made from a moment keeps the plain key, without a day. With no end, the start becomes
    // the due time and the entry is a point.
    EXPECT_EQ(point[0].key, "x1");
    EXPECT_FALSE(point[0].startAt);
    EXPECT_EQ(point[0].dueAt, *trip.start);
    trip.end = at("2025-03-29T11:00:00Z");
    EXPECT_EQ(TodayTimeline::external(trip, std::nullopt, std::nullopt, berlin).value(0).startAt, trip.start);
    // With neither a readable day nor a start there is nothing to place, even though an end is
    // set.
    trip.start.reset();
    EXPECT_TRUE(TodayTimeline::external(trip, std::nullopt, std::nullopt, berlin).isEmpty());
}

TEST(DailyDay, DayKeyAndOffsetOfTheMoment)
{
    using Current = DailyDay::Current;
    // 22:30 UTC is 01:30 on the 7th in Moscow and 17:30 on the 6th in New York, so the day key
    // follows the zone.
    EXPECT_EQ(DailyDay::current(at("2025-03-06T22:30:00Z"), in("Europe/Moscow")), (Current{"2025-03-07", 180}));
    EXPECT_EQ(DailyDay::current(at("2025-03-06T22:30:00Z"), in("America/New_York")), (Current{"2025-03-06", -300}));
    // Offsets are whole minutes, not hours: 5:45 is 345, and 3:30 behind UTC is -210.
    EXPECT_EQ(DailyDay::current(at("2025-03-06T22:30:00Z"), in("Asia/Kathmandu")).offsetMinutes, 345);
    EXPECT_EQ(DailyDay::current(at("2025-03-06T22:30:00Z"), in("America/St_Johns")).offsetMinutes, -210);
    // One second apart across the change to summer time: the offset belongs to the moment, not to
    // the day.
    EXPECT_EQ(DailyDay::current(at("2025-03-30T00:59:59Z"), in("Europe/Berlin")).offsetMinutes, 60);
    EXPECT_EQ(DailyDay::current(at("2025-03-30T01:00:00Z"), in("Europe/Berlin")).offsetMinutes, 120);
    // The year keeps four digits, so day keys still sort as text.
    EXPECT_EQ(DailyDay::current(at("0999-01-05T12:00:00Z"), Calendar::utc()).day, "0999-01-05");
}

} // namespace today_timeline_tests
