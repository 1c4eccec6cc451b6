#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Recurrence.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

#include <optional>

// The wall clock on which a repeating item's series is stepped: the days of
// the rule's zone (UTC when it names none this system knows), with the time
// of day and the day of the month of the series' origin. Every occurrence is
// placed from those two, never from the occurrence before it, so a daily
// 09:00 stays at 09:00 across a clock change and a series on the 31st lands
// on the last day of a shorter month and goes back to the 31st after it.
// A time of day the clocks skip on some day gives the first time after the
// jump; one they repeat gives the first of the two (Calendar's policy).
class SeriesClock {
public:
    SeriesClock(const Recurrence& rule, const QDateTime& origin);

    const Calendar& calendar() const { return calendar_; }

    // The series day `instant` stands for: its day on the clock, or the day
    // before when a jump of the clocks pushed that day's time past midnight.
    QDate day(const QDateTime& instant) const;
    // The origin's time of day on `day`; none outside the dates Qt can form.
    std::optional<QDateTime> on(const QDate& day) const;
    // `day`'s month moved by `months`, on the origin's day of the month (the
    // month's last day when it is shorter); none outside the years 1 to 9999.
    std::optional<QDate> monthsFrom(const QDate& day, qint64 months) const;

    // A rule without a zone, or with one this system does not know, counts
    // its days in `fallback` (the user's zone).
    static Recurrence zoned(Recurrence rule, const QTimeZone& fallback);

private:
    Calendar calendar_;
    QTime time_;
    int dayOfMonth_ = 1;
};
