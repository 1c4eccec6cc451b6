/*
 * Checks the stepping of repeating items: the moments a rule gives, the courses of counted rules,
 * moved occurrences, and rules with odd or huge values. The core step is CalendarExpand::next,
 * which takes the rule, the first due time of the series and the moment to step from, and returns
 * that same moment when the series cannot go on. The range functions occurrences,
 * occurrencesInRange and entries are held against the same expected lists, and in the last test
 * against plain stepping with next. Table cases are written on a zone's wall clock, most of the
 * others as UTC instants.
 */
#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

// Series stepped on the wall clocks of four zones across their offset
// changes: Berlin and New York move by an hour, Lord Howe by half an hour,
// Almaty left UTC+6 for UTC+5 on 1 March 2024 without daylight saving.
namespace calendar_series_tests {

using namespace calendar_test;
using item_test::every;
using item_test::task;
using Freq = Recurrence::Freq;

// Days count from Monday 1 to Sunday 7. The list is stored as given, so tests can pass repeats,
// any order and numbers that name no day.
Recurrence onWeekdays(QList<qint64> weekdays, qint64 interval = 1)
{
    Recurrence r = every(Freq::weekly, interval);
    r.byWeekday = weekdays;
    return r;
}

// Without restart the count limits the whole series; with it the count is the length of one
// course, and courses begin again at that period, reckoned from start.
Recurrence counted(Recurrence r, qint64 count, QDateTime start, std::optional<Recurrence::Period> restart = {})
{
    r.count = count;
    r.start = start;
    r.restartEvery = restart;
    return r;
}

// The limit is inclusive: an occurrence exactly at last still belongs to the series.
Recurrence until(Recurrence r, QDateTime last)
{
    r.until = last;
    return r;
}

// The rule is stored without a zone of its own, because the test steps it once with the zone
// written in and once with the zone passed as the user's.
struct SeriesCase {
    const char* name;
    const char* zone;
    Recurrence recurrence;
    // The first due, on the zone's clock.
    const char* first;
    // The range, on the zone's clock.
    const char* from;
    const char* to;
    // The due times found, on the zone's clock.
    QStringList expected;
};

// Each step keeps the clock time of the first due, not that of the previous occurrence. In Berlin
// the clocks jump from 02:00 to 03:00 on 30 March 2025, so a daily 02:30 falls on 03:00 that day
// and is back at 02:30 on the 31st. Stepping from the last result instead would leave it at 03:00
// for good.
QList<SeriesCase> seriesCases()
{
    const char* berlin = "Europe/Berlin";
    const char* newYork = "America/New_York";
    const char* almaty = "Asia/Almaty";
    const char* lordHowe = "Australia/Lord_Howe";
    // The first due counts even when its weekday is not listed: the Friday rule starts on Thursday
    // 6 March. Months are counted from the first day too, so the 31st becomes 29 February and then
    // 31 March again. Courses follow the same rule: two daily doses from 31 January restart on 29
    // February, 31 March and 30 April, and the second one of the last course, on 1 May, is already
    // past the range.
    return {
        {"Berlin daily into summer time keeps its clock time",
         berlin, every(Freq::daily), "2025-03-28T09:00:00", "2025-03-28T00:00:00", "2025-03-31T23:00:00",
         {"2025-03-28 09:00:00", "2025-03-29 09:00:00", "2025-03-30 09:00:00", "2025-03-31 09:00:00"}},
        {"Berlin daily out of summer time",
         berlin, every(Freq::daily), "2025-10-25T09:00:00", "2025-10-25T00:00:00", "2025-10-27T23:00:00",
         {"2025-10-25 09:00:00", "2025-10-26 09:00:00", "2025-10-27 09:00:00"}},
        {"a time the clocks skip gives the jump that day only",
         berlin, every(Freq::daily), "2025-03-29T02:30:00", "2025-03-29T00:00:00", "2025-03-31T23:00:00",
         {"2025-03-29 02:30:00", "2025-03-30 03:00:00", "2025-03-31 02:30:00"}},
        {"a time the clocks repeat is its first pass",
         berlin, every(Freq::daily), "2025-10-25T02:30:00", "2025-10-25T00:00:00", "2025-10-27T23:00:00",
         {"2025-10-25 02:30:00", "2025-10-26 02:30:00", "2025-10-27 02:30:00"}},
        {"New York weekdays are New York's: from a Thursday evening on to Fridays",
         newYork, onWeekdays({5}), "2025-03-06T21:00:00", "2025-03-01T00:00:00", "2025-03-21T00:00:00",
         {"2025-03-06 21:00:00", "2025-03-07 21:00:00", "2025-03-14 21:00:00"}},
        {"New York Monday, Wednesday and Friday across the spring change",
         newYork, onWeekdays({5, 1, 3, 1}), "2025-03-07T12:00:00", "2025-03-07T00:00:00", "2025-03-14T23:00:00",
         {"2025-03-07 12:00:00", "2025-03-10 12:00:00", "2025-03-12 12:00:00", "2025-03-14 12:00:00"}},
        {"Sunday and Monday every other week are counted in weeks from Monday",
         "UTC", onWeekdays({7, 1}, 2), "2025-03-03T09:00:00", "2025-03-01T00:00:00", "2025-03-31T00:00:00",
         {"2025-03-03 09:00:00", "2025-03-09 09:00:00", "2025-03-17 09:00:00", "2025-03-23 09:00:00"}},
        {"Almaty monthly on the 31st through 29 February and the offset change",
         almaty, every(Freq::monthly), "2024-01-31T09:00:00", "2024-01-01T00:00:00", "2024-05-31T23:00:00",
         {"2024-01-31 09:00:00", "2024-02-29 09:00:00", "2024-03-31 09:00:00", "2024-04-30 09:00:00",
          "2024-05-31 09:00:00"}},
        {"monthly on the 30th lands on 28 February and goes back to the 30th",
         newYork, every(Freq::monthly), "2025-01-30T18:00:00", "2025-01-01T00:00:00", "2025-04-30T23:00:00",
         {"2025-01-30 18:00:00", "2025-02-28 18:00:00", "2025-03-30 18:00:00", "2025-04-30 18:00:00"}},
        {"every other month from 31 December",
         berlin, every(Freq::monthly, 2), "2024-12-31T20:00:00", "2024-12-01T00:00:00", "2025-08-31T23:00:00",
         {"2024-12-31 20:00:00", "2025-02-28 20:00:00", "2025-04-30 20:00:00", "2025-06-30 20:00:00",
          "2025-08-31 20:00:00"}},
        {"Lord Howe daily: the clocks go back half an hour",
         lordHowe, every(Freq::daily), "2025-04-04T09:00:00", "2025-04-04T00:00:00", "2025-04-07T23:00:00",
         {"2025-04-04 09:00:00", "2025-04-05 09:00:00", "2025-04-06 09:00:00", "2025-04-07 09:00:00"}},
        {"Lord Howe every second day forward half an hour",
         lordHowe, every(Freq::daily, 2), "2025-10-03T07:00:00", "2025-10-01T00:00:00", "2025-10-08T00:00:00",
         {"2025-10-03 07:00:00", "2025-10-05 07:00:00", "2025-10-07 07:00:00"}},
        {"yearly from 29 February lands on the 28th and returns to the 29th",
         berlin, every(Freq::yearly), "2024-02-29T11:00:00", "2024-01-01T00:00:00", "2028-12-31T00:00:00",
         {"2024-02-29 11:00:00", "2025-02-28 11:00:00", "2026-02-28 11:00:00", "2027-02-28 11:00:00",
          "2028-02-29 11:00:00"}},
        {"three occurrences in all",
         berlin, counted(every(Freq::daily), 3, wall(berlin, "2025-03-29T09:00:00")), "2025-03-29T09:00:00",
         "2025-03-01T00:00:00", "2025-04-30T00:00:00",
         {"2025-03-29 09:00:00", "2025-03-30 09:00:00", "2025-03-31 09:00:00"}},
        {"courses of two, restarting weekly",
         newYork, counted(every(Freq::daily), 2, wall(newYork, "2025-03-07T08:00:00"), Recurrence::Period{Freq::weekly, 1}),
         "2025-03-07T08:00:00", "2025-03-01T00:00:00", "2025-03-22T00:00:00",
         {"2025-03-07 08:00:00", "2025-03-08 08:00:00", "2025-03-14 08:00:00", "2025-03-15 08:00:00",
          "2025-03-21 08:00:00"}},
        {"courses on the 31st restart monthly from their start",
         almaty, counted(every(Freq::daily), 2, wall(almaty, "2024-01-31T09:00:00"), Recurrence::Period{Freq::monthly, 1}),
         "2024-01-31T09:00:00", "2024-01-01T00:00:00", "2024-04-30T23:00:00",
         {"2024-01-31 09:00:00", "2024-02-01 09:00:00", "2024-02-29 09:00:00", "2024-03-01 09:00:00",
          "2024-03-31 09:00:00", "2024-04-01 09:00:00", "2024-04-30 09:00:00"}},
        {"an end date is the last moment that may be reached",
         berlin, until(every(Freq::weekly), wall(berlin, "2025-04-07T09:00:00")), "2025-03-17T09:00:00",
         "2025-03-01T00:00:00", "2025-05-01T00:00:00",
         {"2025-03-17 09:00:00", "2025-03-24 09:00:00", "2025-03-31 09:00:00", "2025-04-07 09:00:00"}},
        {"an end date a second earlier ends a week sooner",
         berlin, until(every(Freq::weekly), wall(berlin, "2025-04-07T08:59:59")), "2025-03-17T09:00:00",
         "2025-03-01T00:00:00", "2025-05-01T00:00:00",
         {"2025-03-17 09:00:00", "2025-03-24 09:00:00", "2025-03-31 09:00:00"}},
    };
}

Recurrence inZone(Recurrence r, const char* zone)
{
    // The rule is a copy, so the table's own rule stays without a zone. The name is not checked,
    // which lets a test write in a zone that does not exist.
    r.tz = QString::fromLatin1(zone);
    return r;
}

// Comparing text on the zone's clock makes a failure show dates and times in the form the table
// uses.
QStringList onClock(const Calendar& calendar, const QList<QDateTime>& moments)
{
    QStringList texts;
    for (const QDateTime& moment : moments)
        texts.append(localText(calendar, moment));
    return texts;
}

TEST(CalendarSeries, OccurrenceListsOnTheWallClocksOfFourZones)
{
    // Every case goes through four calls that must agree: both range functions with the zone in
    // the rule, then the entries of an item with no zone and with an unknown one.
    for (const SeriesCase& c : seriesCases()) {
        SCOPED_TRACE(c.name);
        const Calendar calendar = in(c.zone);
        const QDateTime first = wall(c.zone, c.first);
        const QDateTime from = wall(c.zone, c.from);
        const QDateTime to = wall(c.zone, c.to);
        const Recurrence zoned = inZone(c.recurrence, c.zone);
        // The limit of 100 is far above the longest expected list, so it never shortens a result.
        EXPECT_EQ(onClock(calendar, each(CalendarExpand::occurrences(first, std::nullopt, zoned, from, to, 100),
                                         &CalendarExpand::Occurrence::dueAt)),
                  c.expected);
        // The list of due moments and the entries of an item say the same.
        EXPECT_EQ(onClock(calendar, CalendarExpand::occurrencesInRange(zoned, first, from, to, 100)), c.expected);
        // A rule without a zone of its own is stepped in the user's.
        Item item = task("i", first);
        // The zone given as the last argument of entries steps this rule.
        item.recurrence = c.recurrence;
        EXPECT_EQ(onClock(calendar, each(CalendarExpand::entries({item}, from, to, from, {}, QTimeZone(c.zone)),
                                         &CalendarEntry::dueAt)),
                  c.expected);
        // A zone name the platform does not know is treated like a missing one: the series falls
        // back to the user's zone instead of ending or moving to UTC.
        item.recurrence = inZone(c.recurrence, "Nowhere/Atlantis");
        EXPECT_EQ(onClock(calendar, each(CalendarExpand::entries({item}, from, to, from, {}, QTimeZone(c.zone)),
                                         &CalendarEntry::dueAt)),
                  c.expected);
    }
}

TEST(CalendarSeries, MonthsCountFromTheSeriesDayWhateverZoneTheInstantsCarry)
{
    const QDateTime january31 = at("2024-01-31T10:00:00Z");
    const Recurrence monthly = every(Freq::monthly);
    EXPECT_EQ(iso(CalendarExpand::next(monthly, january31, january31)), "2024-02-29T10:00:00Z");
    // The step starts on 29 February, but the series began on the 31st, so the answer is 31 March
    // and not the 29th.
    EXPECT_EQ(iso(CalendarExpand::next(monthly, january31, at("2024-02-29T10:00:00Z"))), "2024-03-31T10:00:00Z");
    EXPECT_EQ(iso(CalendarExpand::next(every(Freq::yearly), at("2024-02-29T10:00:00Z"), at("2027-02-28T10:00:00Z"))),
              "2028-02-29T10:00:00Z");

    // Instants written with an offset stand for the same moments: a UTC
    // rule's months are UTC months, a Berlin rule's Berlin months.
    const QDateTime almatyEvening = QDateTime::fromString("2025-02-01T02:00:00+06:00", Qt::ISODate);
    // If parsing turned the value into UTC, the case would no longer show that the offset is
    // ignored.
    ASSERT_NE(almatyEvening.timeSpec(), Qt::UTC);
    EXPECT_EQ(iso(CalendarExpand::next(monthly, almatyEvening, almatyEvening)), "2025-02-28T20:00:00Z");
    const Recurrence berlinMonthly = inZone(monthly, "Europe/Berlin");
    // The moment is 10:00 in Berlin, or 09:00 UTC. The clock time is kept, so after the change to
    // summer time the occurrence on 31 March is 08:00 UTC.
    const QDateTime berlinMorning = QDateTime::fromString("2025-01-31T15:00:00+06:00", Qt::ISODate);
    EXPECT_EQ(iso(CalendarExpand::next(berlinMonthly, berlinMorning, berlinMorning)), "2025-02-28T09:00:00Z");
    EXPECT_EQ(iso(CalendarExpand::next(berlinMonthly, berlinMorning, at("2025-02-28T09:00:00Z"))),
              "2025-03-31T08:00:00Z");
}

TEST(CalendarSeries, StepsBeyondTheCalendarEndTheSeries)
{
    // A thousand days, weeks, months or years from here lie beyond the year 9999. The step then
    // returns the moment it was given, and the range holds the first due alone.
    const QDateTime late = at("9999-06-30T10:00:00Z");
    for (const Recurrence& r : {every(Freq::daily, 1000), every(Freq::monthly, 1000), every(Freq::yearly, 1000),
                                every(Freq::weekly, 1000)}) {
        EXPECT_EQ(CalendarExpand::next(r, late, late), late);
        EXPECT_EQ(CalendarExpand::occurrences(late, std::nullopt, r, late, at("9999-12-31T23:00:00Z"), 10).size(), 1);
    }
    // Intervals no record carries still never wrap around.
    for (const qint64 huge : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() / 7 + 1,
                              std::numeric_limits<qint64>::max() / 12 + 1}) {
        for (const Freq freq : {Freq::daily, Freq::weekly, Freq::monthly, Freq::yearly}) {
            const QDateTime from = at("2025-03-12T09:00:00Z");
            EXPECT_EQ(CalendarExpand::next(every(freq, huge), from, from), from) << huge << " " << int(freq);
        }
    }
}

TEST(CalendarSeries, RulesWithOddValuesEndInsteadOfLooping)
{
    // The service's rules are read as sent, so the expansion itself must
    // stop on intervals, counts and weekdays no editor writes.
    const QDateTime monday = at("2025-03-10T09:00:00Z");
    // The range is 92 days, so a daily rule could give at most 93 moments. The bound of 100 allows
    // that, but not a loop that runs until the limit of 500.
    const QDateTime later = at("2025-06-10T09:00:00Z");
    for (const Recurrence& r : {every(Freq::daily, 0), every(Freq::weekly, -3), every(Freq::monthly, 0),
                                onWeekdays({0, 8}), onWeekdays({1, 3}, 0),
                                counted(every(Freq::daily), 0, monday), counted(every(Freq::daily), -1, monday),
                                counted(every(Freq::daily), 3, monday, Recurrence::Period{Freq::weekly, 0})}) {
        SCOPED_TRACE(int(r.freq));
        EXPECT_LE(CalendarExpand::occurrences(monday, std::nullopt, r, monday, later, 500).size(), 100);
        EXPECT_LE(CalendarExpand::occurrencesInRange(r, monday, monday, later, 500).size(), 100);
        // The result is not looked at; the call only has to return.
        CalendarExpand::coursePosition(r, later);
    }
}

// A weekday number outside 1 to 7 names no day: it is left out, and a
// weekly rule listing none of the real ones steps by whole weeks, in a zone
// the platform knows or one it does not, rather than coming back to the
// moment it started from and ending there.
TEST(CalendarSeries, WeekdaysOutsideTheWeekAreLeftOut)
{
    // A Sunday, the last day of its week, so the next listed weekday is always in the following
    // week: Wednesday is the 19th, Tuesday the 18th, and with no real day listed a whole week
    // leads to the 23rd.
    const QDateTime sunday = at("2025-03-16T09:00:00Z");
    struct Case {
        QList<qint64> weekdays;
        // The same rule with only its real weekdays.
        QList<qint64> real;
        const char* next;
    };
    const Case cases[] = {
        {{0}, {}, "2025-03-23T09:00:00Z"},
        {{6666666666666}, {}, "2025-03-23T09:00:00Z"},
        {{0, 8, -1}, {}, "2025-03-23T09:00:00Z"},
        {{0, 3}, {3}, "2025-03-19T09:00:00Z"},
        {{6666666666666, 2}, {2}, "2025-03-18T09:00:00Z"},
    };
    // Covers a rule without a zone, one with a known zone and one with an unknown name, which must
    // all leave the same numbers out.
    for (const std::optional<QString>& zone : {std::optional<QString>(), std::optional<QString>("UTC"),
                                               std::optional<QString>("Nowhere/Unknown")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(zone.value_or("none").toStdString() + " " + std::to_string(c.weekdays.first()));
            Recurrence r = onWeekdays(c.weekdays);
            r.tz = zone;
            Recurrence real = onWeekdays(c.real);
            real.tz = zone;
            EXPECT_EQ(iso(CalendarExpand::next(r, sunday, sunday)), c.next);
            const QDateTime end = at("2025-04-20T10:00:00Z");
            const QList<QDateTime> found = CalendarExpand::occurrencesInRange(r, sunday, sunday, end, 50);
            // The first due is always found, so a series that stopped there would have exactly one
            // moment; more than one proves that it moved on.
            EXPECT_GT(found.size(), 1);
            EXPECT_EQ(found, CalendarExpand::occurrencesInRange(real, sunday, sunday, end, 50));
        }
    }
}

TEST(CalendarSeries, CoursePositions)
{
    const QDateTime monday = at("2025-03-10T09:00:00Z");
    // Each course runs daily from Monday to Friday at 09:00, and the next begins on the following
    // Monday.
    const Recurrence r = counted(every(Freq::daily), 5, monday, Recurrence::Period{Freq::weekly, 1});
    using Position = CalendarExpand::CoursePosition;
    // The fields are the course, counted from 0, the position in it, counted from 1, the length,
    // the first and last moment of the course and the start of the next. At 08:00 on Wednesday two
    // occurrences have passed, so the position is that of the third, due an hour later.
    EXPECT_EQ(CalendarExpand::coursePosition(r, at("2025-03-12T08:00:00Z")),
              (Position{0, 3, 5, monday, at("2025-03-14T09:00:00Z"), at("2025-03-17T09:00:00Z")}));
    // At the very moment of the third occurrence it is still the third; the position moves on only
    // afterwards.
    EXPECT_EQ(CalendarExpand::coursePosition(r, at("2025-03-12T09:00:00Z"))->position, 3);
    // After the last occurrence the position stays at 5 until the next course begins.
    EXPECT_EQ(CalendarExpand::coursePosition(r, at("2025-03-15T12:00:00Z"))->position, 5);
    EXPECT_EQ(CalendarExpand::coursePosition(r, at("2025-03-18T10:00:00Z")),
              (Position{1, 3, 5, at("2025-03-17T09:00:00Z"), at("2025-03-21T09:00:00Z"), at("2025-03-24T09:00:00Z")}));
    // There is no position a second before the first course, nor for a rule without a count.
    EXPECT_FALSE(CalendarExpand::coursePosition(r, at("2025-03-10T08:59:59Z")));
    EXPECT_FALSE(CalendarExpand::coursePosition(every(Freq::daily), monday));

    // The gap after a course leads to the next course.
    EXPECT_EQ(CalendarExpand::inCourse(r, at("2025-03-15T12:00:00Z")), at("2025-03-17T09:00:00Z"));
    // A moment before the series leads to its first occurrence.
    EXPECT_EQ(CalendarExpand::inCourse(r, at("2025-03-01T12:00:00Z")), monday);

    // Two years on, the range starts in its own course without stepping
    // through the ones in between.
    const Recurrence monthlyCourses = counted(every(Freq::daily), 5, monday, Recurrence::Period{Freq::monthly, 1});
    EXPECT_EQ(CalendarExpand::occurrencesInRange(monthlyCourses, monday, at("2027-03-12T00:00:00Z"),
                                                 at("2027-03-13T00:00:00Z"), 10),
              QList<QDateTime>({at("2027-03-12T09:00:00Z")}));
    // The fourth argument asks for the first occurrence strictly after that moment: the 12th at
    // 09:00 is itself an occurrence and is passed over.
    EXPECT_EQ(iso(CalendarExpand::next(monthlyCourses, monday, monday, at("2027-03-12T09:00:00Z"))),
              "2027-03-13T09:00:00Z");
    // A limit of zero gives an empty list although the first due lies in the range.
    EXPECT_TRUE(CalendarExpand::occurrencesInRange(r, monday, monday, monday, 0).isEmpty());
}

TEST(CalendarSeries, ExceptionsMoveSingleAndFollowingOccurrences)
{
    const char* berlin = "Europe/Berlin";
    Item item = task("i", wall(berlin, "2025-03-28T09:00:00"));
    item.recurrence = every(Freq::daily);
    // The Sunday of the change is moved an hour later and given half an
    // hour; from Tuesday on everything is half an hour earlier, without a start.
    item.calendarEdits = QList<CalendarEdit>{
        {at("2025-03-30T07:00:00Z"), "one", 3600000, 1800000},
        {at("2025-04-01T07:00:00Z"), "future", -1800000, std::nullopt},
    };
    // One hour before the due time, and that distance is what every unedited occurrence keeps.
    item.startAt = wall(berlin, "2025-03-28T08:00:00");
    // The base repeats the item's own due and start, so the series is counted from 28 March.
    item.recurrenceBase = RecurrenceBase{*item.dueAt, item.startAt};
    const QList<CalendarEntry> entries = CalendarExpand::entries(
        {item}, wall(berlin, "2025-03-28T00:00:00"), wall(berlin, "2025-04-02T23:00:00"), at("2025-03-01T00:00:00Z"), {},
        QTimeZone(berlin));
    const Calendar calendar = in(berlin);
    QStringList spans;
    // An entry without a start prints its due time alone, which makes the two April entries
    // shorter.
    for (const CalendarEntry& entry : entries)
        spans.append((entry.startAt ? localText(calendar, *entry.startAt) + " - " : QString()) +
                     localText(calendar, entry.dueAt));
    EXPECT_EQ(spans, QStringList({"2025-03-28 08:00:00 - 2025-03-28 09:00:00",
                                  "2025-03-29 08:00:00 - 2025-03-29 09:00:00",
                                  "2025-03-30 09:30:00 - 2025-03-30 10:00:00",
                                  "2025-03-31 08:00:00 - 2025-03-31 09:00:00",
                                  "2025-04-01 08:30:00", "2025-04-02 08:30:00"}));
    // A moved occurrence keeps the key and the occurrence of its place in the series.
    EXPECT_EQ(entries[2].key, "i:2025-03-30T07:00:00.000Z");
    EXPECT_EQ(entries[2].occurrenceAt, at("2025-03-30T07:00:00Z"));
    // Only the entry at the item's own due time is the current one; later places in the series are
    // not.
    EXPECT_TRUE(entries[0].current);
    EXPECT_FALSE(entries[1].current);
}

// The occurrences found one step at a time, as the series is defined.
QList<CalendarExpand::Occurrence> stepByStep(const QDateTime& due, const std::optional<QDateTime>& start,
                                             const Recurrence& r, const QDateTime& from, const QDateTime& to)
{
    QList<CalendarExpand::Occurrence> found;
    QDateTime current = due;
    for (int i = 0; i < 5000 && current <= to; ++i) {
        // The start keeps its distance from the due time in milliseconds. With a start 90 minutes
        // before the first due, each occurrence begins 90 minutes before its own; a start after
        // the due gives a negative distance and so falls later.
        const std::optional<QDateTime> begins =
            start ? std::optional<QDateTime>(current.addMSecs(start->msecsTo(due) * -1)) : std::nullopt;
        // An occurrence belongs to the range when its due time or its start has reached the
        // beginning, so one that is due just before the range but starts inside it still counts.
        if (current >= from || begins.value_or(current) >= from)
            found.append({current, begins});
        const QDateTime following = CalendarExpand::next(r, due, current);
        // The end date is tested on the next moment, never on the first due, so a series whose end
        // lies before its first due still has that one occurrence. A step that does not go forward
        // is how next reports the end, and it must be caught before current is replaced.
        if (CalendarExpand::pastUntil(r, following) || following <= current)
            break;
        current = following;
    }
    return found;
}

TEST(CalendarSeries, FarAnchorsFindWhatSteppingFinds)
{
    const QDateTime from = at("2025-03-24T00:00:00Z");
    const QDateTime to = at("2025-05-05T00:00:00Z");
    // The mix includes intervals that leave whole weeks out, a weekday given twice, a list without
    // any real day, and end dates before and inside the range. An end before the range must give
    // nothing when the series began earlier.
    const QList<Recurrence> series{
        every(Freq::daily), every(Freq::daily, 3), every(Freq::weekly), every(Freq::weekly, 2),
        onWeekdays({1, 3, 5}), onWeekdays({7, 1}, 3), onWeekdays({2}, 4), onWeekdays({4, 4, 6}),
        until(every(Freq::daily), at("2025-03-30T08:00:00Z")), until(onWeekdays({1, 5}), at("2025-02-01T00:00:00Z")),
        until(every(Freq::daily, 2), from.addDays(-1)), until(every(Freq::daily), at("2025-03-20T00:00:00Z")),
        onWeekdays({0, 9}),
    };
    // Whole weeks before the range, the first occurrence would fall on its
    // very start.
    const QList<QDateTime> anchors{at("2025-03-26T08:00:00Z"), at("2025-03-20T21:30:00Z"), at("2025-03-10T00:00:00Z"),
                                   at("2024-11-06T08:00:00Z"), at("2012-07-02T08:00:00Z"), at("2011-06-01T08:00:00Z")};
    for (const Recurrence& r : series) {
        for (const QDateTime& due : anchors) {
            // No start, a start 90 minutes before the due time, and one two hours after it, which
            // reaches the second half of the range test in stepByStep.
            for (const std::optional<QDateTime>& start : {std::optional<QDateTime>(), std::optional(due.addSecs(-5400)),
                                                          std::optional(due.addSecs(7200))}) {
                SCOPED_TRACE(iso(due).toStdString() + " " + QString::number(int(r.freq)).toStdString());
                // The limit of 1200 is far more than the six weeks can hold, so only the way of
                // finding the occurrences can make the lists differ.
                EXPECT_EQ(CalendarExpand::occurrences(due, start, r, from, to, 1200), stepByStep(due, start, r, from, to));
            }
        }
    }
}

} // namespace calendar_series_tests
