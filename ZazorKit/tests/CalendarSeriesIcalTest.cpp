/*
 * Expands the same repeat rules with libical and with CalendarExpand::occurrences and expects the
 * same moments. Each rule text is parsed once by libical; the parsed form feeds libical's iterator
 * directly and the calendar through ruleOf. Both lists are compared as instants, so a clock change
 * handled differently on either side shows up as a mismatch.
 */
#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

// The series of repeating items against libical's expansion of the same
// rule (RFC 5545, weeks from Monday), across clock changes in two zones.
// Only where both read the rule alike: days and weeks, and months on days
// up to the 28th (libical skips a month that lacks the day; the calendar
// lands on its last day, tested in CalendarSeriesTest).
namespace calendar_series_ical_tests {

using namespace calendar_test;
using Freq = Recurrence::Freq;

struct Case {
    const char* zone;
    const char* rrule;
    // The first occurrence and the end of the range, on the zone's clock.
    const char* first;
    const char* to;
};

Recurrence ruleOf(const icalrecurrencetype& recur, const char* zone)
{
    Recurrence r;
    // Only frequency, interval and weekdays are carried over. A case with COUNT, UNTIL or another
    // BY part would give the two sides different rules.
    switch (recur.freq) {
    case ICAL_DAILY_RECURRENCE: r.freq = Freq::daily; break;
    case ICAL_WEEKLY_RECURRENCE: r.freq = Freq::weekly; break;
    case ICAL_MONTHLY_RECURRENCE: r.freq = Freq::monthly; break;
    default: r.freq = Freq::yearly; break;
    }
    r.interval = recur.interval;
    QList<qint64> weekdays;
    // The list ends at a marker value; the size check covers an array that is full and has none.
    for (int i = 0; i < ICAL_BY_DAY_SIZE && recur.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical numbers Sunday 1 to Saturday 7.
        const int day = int(icalrecurrencetype_day_day_of_week(recur.by_day[i]));
        // Sunday moves from 1 to 7 and the other days down by one: Monday 2 becomes 1, Saturday 7
        // becomes 6.
        weekdays.append(day == 1 ? 7 : day - 1);
    }
    if (!weekdays.isEmpty())
        r.byWeekday = weekdays;
    r.tz = QString::fromLatin1(zone);
    return r;
}

QList<QDateTime> icalSeries(const char* zone, const icalrecurrencetype& recur, const QDateTime& first,
                            const QDateTime& to)
{
    icaltimezone* tz = icaltimezone_get_builtin_timezone(zone);
    const QDateTime clock = first.toTimeZone(QTimeZone(zone));
    icaltimetype start = icaltime_null_time();
    // libical repeats by local clock time, so the start is filled with the zone's own date and
    // time. Setting the zone afterwards only labels these fields and does not convert them.
    start.year = clock.date().year();
    start.month = clock.date().month();
    start.day = clock.date().day();
    start.hour = clock.time().hour();
    start.minute = clock.time().minute();
    start.second = clock.time().second();
    start = icaltime_set_timezone(&start, tz);
    icalrecur_iterator* it = icalrecur_iterator_new(recur, start);
    QList<QDateTime> found;
    // The rules have no end of their own, so the range ends the loop; 500 is also the limit given
    // to the calendar's expansion.
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && found.size() < 500;
         t = icalrecur_iterator_next(it)) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(t, tz)), Qt::UTC);
        if (at > to)
            break;
        found.append(at);
    }
    // The iterator belongs to the caller and must be freed; the built-in zone stays libical's.
    icalrecur_iterator_free(it);
    return found;
}

TEST(CalendarSeriesIcal, ExpansionMatchesLibicalAcrossClockChanges)
{
    // The start of the week matters once weeks are skipped: SU,MO every second week from Monday 17
    // March gives 23 and then 31 March, while weeks from Sunday would give 30 March next.
    const Case cases[] = {
        {"Europe/Berlin", "FREQ=DAILY", "2025-03-20T09:00:00", "2025-04-10T00:00:00"},
        {"Europe/Berlin", "FREQ=DAILY;INTERVAL=3", "2025-10-01T23:30:00", "2025-11-20T00:00:00"},
        {"Europe/Berlin", "FREQ=WEEKLY", "2025-03-02T00:30:00", "2025-04-30T00:00:00"},
        {"Europe/Berlin", "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO;WKST=MO", "2025-03-17T07:15:00", "2025-05-30T00:00:00"},
        {"Europe/Berlin", "FREQ=MONTHLY", "2025-01-28T12:00:00", "2025-12-31T00:00:00"},
        {"Europe/Berlin", "FREQ=YEARLY", "2024-03-28T06:00:00", "2030-12-31T00:00:00"},
        {"America/New_York", "FREQ=DAILY;INTERVAL=2", "2025-03-01T21:00:00", "2025-03-25T00:00:00"},
        {"America/New_York", "FREQ=WEEKLY;BYDAY=MO,WE,FR;WKST=MO", "2025-10-27T18:45:00", "2025-11-30T00:00:00"},
        {"America/New_York", "FREQ=WEEKLY;INTERVAL=3;BYDAY=TU,SA;WKST=MO", "2025-02-04T09:00:00", "2025-06-30T00:00:00"},
        {"America/New_York", "FREQ=MONTHLY;INTERVAL=2", "2024-12-15T23:00:00", "2026-12-31T00:00:00"},
        {"Asia/Almaty", "FREQ=DAILY", "2024-02-25T08:00:00", "2024-03-05T00:00:00"},
        {"Asia/Almaty", "FREQ=MONTHLY", "2023-11-10T08:00:00", "2024-06-30T00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.rrule + " from " + c.first);
        const icalrecurrencetype recur = icalrecurrencetype_from_string(c.rrule);
        const QDateTime first = wall(c.zone, c.first);
        const QDateTime to = wall(c.zone, c.to);
        const QList<QDateTime> theirs = icalSeries(c.zone, recur, first, to);
        // Guards against two empty or nearly empty lists passing as a match.
        ASSERT_GT(theirs.size(), 3);
        const QList<QDateTime> ours = each(
            CalendarExpand::occurrences(first, std::nullopt, ruleOf(recur, c.zone), first, to, 500),
            &CalendarExpand::Occurrence::dueAt);
        EXPECT_EQ(ours, theirs);
    }
}

} // namespace calendar_series_ical_tests
