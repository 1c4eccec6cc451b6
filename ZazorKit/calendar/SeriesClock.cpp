/*
 * Translates between the instants of a series and its days, and steps days by months. The
 * constructor reads the origin once on the rule's zone, and the time of day and day of month it
 * keeps drive everything after. day calls on to recognize an occurrence that a clock jump moved
 * over midnight.
 */
#include "ZazorKit/calendar/SeriesClock.h"

#include <algorithm>

namespace series_clock {

QTimeZone zoneOf(const Recurrence& rule)
{
    if (!rule.tz || rule.tz->isEmpty())
        return QTimeZone::utc();
    const QTimeZone zone(rule.tz->toUtf8());
    return zone.isValid() ? zone : QTimeZone::utc();
}

constexpr qint64 firstYear = 1;
constexpr qint64 lastYear = 9999;

} // namespace series_clock

SeriesClock::SeriesClock(const Recurrence& rule, const QDateTime& origin) : calendar_(series_clock::zoneOf(rule))
{
    const QDateTime wall = calendar_.local(origin);
    time_ = wall.time();
    dayOfMonth_ = wall.date().day();
}

QDate SeriesClock::day(const QDateTime& instant) const
{
    const QDateTime wall = calendar_.local(instant);
    const QDate date = wall.date();
    // If the clocks skip from 23:30 to 00:30, a 23:45 occurrence lands at 00:30 on the next date.
    // Placing the series on the day before gives that same instant, so that day is returned.
    if (wall.time() < time_) {
        const QDate before = date.addDays(-1);
        if (on(before) == instant)
            return before;
    }
    return date;
}

std::optional<QDateTime> SeriesClock::on(const QDate& day) const
{
    if (!day.isValid() || day.year() < series_clock::firstYear || day.year() > series_clock::lastYear)
        return std::nullopt;
    return calendar_.instant(day, time_);
}

std::optional<QDate> SeriesClock::monthsFrom(const QDate& day, qint64 months) const
{
    using namespace series_clock;
    // Months since January of year 1, in 64 bits: no interval a record may
    // carry overflows them, and the year range below is checked before a
    // date is formed.
    const qint64 monthsIn = (qint64(day.year()) - firstYear) * 12 + (day.month() - 1);
    const qint64 lastMonth = (lastYear - firstYear + 1) * 12 - 1;
    // Bounding the step before the addition keeps the sum from overflowing.
    if (months > lastMonth || months < -lastMonth)
        return std::nullopt;
    const qint64 target = monthsIn + months;
    if (target < 0 || target > lastMonth)
        return std::nullopt;
    const int year = int(firstYear + target / 12);
    const int month = int(target % 12) + 1;
    const QDate first(year, month, 1);
    // The origin's day is used, not `day`'s: with an origin on the 31st, 31 January 2025 plus one
    // month gives 28 February, and one month from there gives 31 March.
    return QDate(year, month, std::min(dayOfMonth_, first.daysInMonth()));
}

Recurrence SeriesClock::zoned(Recurrence rule, const QTimeZone& fallback)
{
    if (rule.tz && !rule.tz->isEmpty() && QTimeZone(rule.tz->toUtf8()).isValid())
        return rule;
    // Left without a known zone, the rule would be read in UTC by zoneOf.
    rule.tz = QString::fromUtf8(fallback.isValid() ? fallback.id() : QTimeZone::utc().id());
    return rule;
}
