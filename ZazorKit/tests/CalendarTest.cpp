#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace calendar_tests {

using namespace calendar_test;

struct WallCase {
    const char* zone;
    QDate day;
    QTime time;
    const char* expectedUtc;
};

// The one rule for wall-clock readings: next existing time in a gap, the
// first of two in an overlap. Qt itself gives an invalid time in a gap and
// the second reading in an overlap.
TEST(CalendarTest, WallClockReadingsAcrossDaylightSavingChanges)
{
    const calendar_tests::WallCase cases[] = {
        // Ordinary readings.
        {"Europe/Berlin", QDate(2025, 3, 12), QTime(10, 0), "2025-03-12T09:00:00Z"},
        {"America/New_York", QDate(2025, 7, 1), QTime(9, 0), "2025-07-01T13:00:00Z"},
        {"Asia/Almaty", QDate(2025, 3, 12), QTime(10, 0), "2025-03-12T05:00:00Z"},
        // Spring forward: 02:00 jumps to 03:00, so 02:00 and 02:30 become 03:00.
        {"Europe/Berlin", QDate(2025, 3, 30), QTime(2, 0), "2025-03-30T01:00:00Z"},
        {"Europe/Berlin", QDate(2025, 3, 30), QTime(2, 30), "2025-03-30T01:00:00Z"},
        {"Europe/Berlin", QDate(2025, 3, 30), QTime(3, 0), "2025-03-30T01:00:00Z"},
        {"Europe/Berlin", QDate(2025, 3, 30), QTime(1, 59, 59), "2025-03-30T00:59:59Z"},
        {"America/New_York", QDate(2025, 3, 9), QTime(2, 30), "2025-03-09T07:00:00Z"},
        // Fall back: 02:30 in Berlin happens in summer time first.
        {"Europe/Berlin", QDate(2025, 10, 26), QTime(2, 30), "2025-10-26T00:30:00Z"},
        {"Europe/Berlin", QDate(2025, 10, 26), QTime(3, 0), "2025-10-26T02:00:00Z"},
        {"America/New_York", QDate(2025, 11, 2), QTime(1, 30), "2025-11-02T05:30:00Z"},
        // Almaty moved from UTC+6 to UTC+5 at midnight of 1 March 2024: the
        // last hour of 29 February happened twice.
        {"Asia/Almaty", QDate(2024, 2, 29), QTime(23, 30), "2024-02-29T17:30:00Z"},
        {"Asia/Almaty", QDate(2024, 3, 1), QTime(0, 0), "2024-02-29T19:00:00Z"},
        // Santiago skips its midnight when summer time starts.
        {"America/Santiago", QDate(2024, 9, 8), QTime(0, 0), "2024-09-08T04:00:00Z"},
        // A fixed offset has no gaps.
        {"UTC+03:00", QDate(2025, 3, 12), QTime(15, 0), "2025-03-12T12:00:00Z"},
    };
    for (const auto& c : cases) {
        const Calendar calendar = in(c.zone);
        const auto result = calendar.instant(c.day, c.time);
        ASSERT_TRUE(result.has_value()) << c.zone << " " << qPrintable(c.day.toString());
        EXPECT_EQ(iso(*result), QString::fromLatin1(c.expectedUtc))
            << c.zone << " " << qPrintable(c.day.toString()) << " " << qPrintable(c.time.toString());
    }
}

TEST(CalendarTest, InvalidReadingsGiveNothing)
{
    const Calendar calendar = in("Europe/Berlin");
    EXPECT_FALSE(calendar.instant(QDate(2025, 2, 30), 10, 0).has_value());
    EXPECT_FALSE(calendar.instant(QDate(2025, 2, 3), 24, 0).has_value());
    EXPECT_FALSE(calendar.instant(QDate(2025, 2, 3), 10, 60).has_value());
    // Days at the far ends of the date range: nothing, and no overflow on
    // the way (the sanitizers' build fails on one).
    for (const Calendar& zone : {in("Europe/Berlin"), in("UTC")}) {
        for (const QDate& day : {QDate::fromJulianDay(784354017364), QDate::fromJulianDay(-784350574879),
                                 QDate(200000000, 1, 1), QDate(-200000000, 1, 1)})
            EXPECT_FALSE(zone.instant(day, 9, 0).has_value()) << qPrintable(day.toString());
    }
}

TEST(CalendarTest, DaysAndComponents)
{
    const Calendar berlin = in("Europe/Berlin");
    // 23:30 UTC on a Saturday is already Sunday in Berlin.
    const QDateTime saturdayNight = at("2025-03-29T23:30:00Z");
    EXPECT_EQ(berlin.date(saturdayNight), QDate(2025, 3, 30));
    EXPECT_EQ(berlin.weekday(saturdayNight), 1);
    EXPECT_EQ(berlin.isoWeekday(saturdayNight), 7);
    // The short day of the change starts at midnight and lasts 23 hours.
    EXPECT_EQ(iso(berlin.startOfDay(saturdayNight)), "2025-03-29T23:00:00Z");
    EXPECT_EQ(iso(berlin.startOfDay(QDate(2025, 3, 31))), "2025-03-30T22:00:00Z");
    EXPECT_EQ(berlin.offsetSeconds(at("2025-03-30T00:59:59Z")), 3600);
    EXPECT_EQ(berlin.offsetSeconds(at("2025-03-30T01:00:00Z")), 7200);
    EXPECT_EQ(berlin.daysBetween(at("2025-03-29T12:00:00Z"), at("2025-03-31T00:30:00Z")), 2);
    EXPECT_TRUE(berlin.isSameDay(at("2025-03-29T23:00:00Z"), at("2025-03-30T21:59:59Z")));
}

TEST(CalendarTest, AdditionsKeepTheWallClock)
{
    const Calendar berlin = in("Europe/Berlin");
    // 10:00 before the change stays 10:00 after it (one UTC hour less).
    EXPECT_EQ(iso(*berlin.addingDays(1, wall("Europe/Berlin", "2025-03-29T10:00:00"))),
              "2025-03-30T08:00:00Z");
    // A day added onto the skipped hour lands on the next existing time.
    EXPECT_EQ(iso(*berlin.addingDays(1, wall("Europe/Berlin", "2025-03-29T02:30:00"))),
              "2025-03-30T01:00:00Z");
    // Months clamp the day of the month.
    EXPECT_EQ(iso(*berlin.addingMonths(1, wall("Europe/Berlin", "2025-01-31T09:00:00"))),
              "2025-02-28T08:00:00Z");
    EXPECT_EQ(localText(berlin, *berlin.settingTime(at("2025-03-12T09:00:00Z"), 23, 59, 59)),
              "2025-03-12 23:59:59");
}

TEST(CalendarTest, FallsBackToUtcAndKeepsFirstWeekday)
{
    const Calendar unknown(QTimeZone("Nowhere/Atlantis"), 1);
    EXPECT_EQ(unknown.timeZone(), QTimeZone::utc());
    EXPECT_EQ(unknown.firstWeekday(), 1);
    EXPECT_EQ(Calendar(QTimeZone::utc(), 9).firstWeekday(), 2);
}

} // namespace calendar_tests
