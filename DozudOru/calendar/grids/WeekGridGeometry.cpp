/*
 * Turns times into row positions for the week grid, and clicks and drags back into times.
 * minutes() and y() place a time by its clock reading; pointer distances are first rounded to
 * whole quarter hours and only then handed to the calendar. alongRows() does the vertical part of
 * both a move and a resize, so the two treat clock changes alike. The object holds no widths:
 * callers pass the available or column width into each call.
 */
#include "DozudOru/calendar/grids/WeekGridGeometry.h"

#include "DozudOru/calendar/grids/CalendarTimedCardLayout.h"

#include <algorithm>
#include <cmath>

WeekGridGeometry::WeekGridGeometry(Calendar calendar, QList<QDateTime> days, double hourHeight, double gutter)
    : calendar_(std::move(calendar)), days_(std::move(days)), hourHeight_(hourHeight), gutter_(gutter)
{
}

double WeekGridGeometry::nearest(double value)
{
    return std::round(value);
}

double WeekGridGeometry::minutes(const QDateTime& time, const QDateTime& day) const
{
    // The rows are the hours of the clock: read the clock, not the time
    // elapsed since midnight, which differs by the hour the clocks moved.
    if (time <= calendar_.startOfDay(day))
        return 0;
    const QDateTime wall = calendar_.local(time);
    // Earlier times have already returned 0, so another date here is a later one and is cut off at
    // the bottom: an end at 01:00 the next day gives 1440.
    if (wall.date() != calendar_.date(day))
        return 1440;
    return wall.time().msecsSinceStartOfDay() / 60000.0;
}

QDateTime WeekGridGeometry::alongRows(const QDateTime& instant, double seconds) const
{
    // No travel keeps the instant, also in the second pass of a repeated hour.
    const qint64 travel = qRound64(seconds * 1000);
    if (travel == 0)
        return instant;
    const QDateTime wall = calendar_.local(instant);
    const qint64 ms = wall.time().msecsSinceStartOfDay() + travel;
    constexpr qint64 msPerDay = 86400000;
    // Rounds down to the earlier day, where plain division would truncate towards zero: 00:10
    // moved by -15 minutes gives -300000 ms, so days is -1 and the time 23:55.
    const qint64 days = ms >= 0 ? ms / msPerDay : -((-ms + msPerDay - 1) / msPerDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms - days * msPerDay));
    return calendar_.instant(wall.date().addDays(days), time).value_or(instant.addMSecs(travel));
}

double WeekGridGeometry::y(const QDateTime& time, const QDateTime& day) const
{
    return hourHeight_ * minutes(time, day) / 60;
}

double WeekGridGeometry::contentWidth(double available) const
{
    return std::max(available, gutter_ + minimumColumnWidth * days_.size());
}

double WeekGridGeometry::columnWidth(double available) const
{
    return (contentWidth(available) - gutter_) / std::max<qsizetype>(days_.size(), 1);
}

bool WeekGridGeometry::fits(double available) const
{
    // Exact comparison works because std::max returns the available width itself when it is
    // enough: with a gutter of 48 and seven days, 748 fits and 747 does not.
    return contentWidth(available) == available;
}

std::optional<QDateTime> WeekGridGeometry::tapTime(double x, double y, double columnWidth) const
{
    if (x < gutter_ || days_.isEmpty() || columnWidth <= 0)
        return std::nullopt;
    const int column = std::clamp(int((x - gutter_) / columnWidth), 0, int(days_.size()) - 1);
    // At 48 points an hour, y = 100 is 8.33 quarters and gives 02:00. The cap of 95 keeps a click
    // at the very bottom at 23:45 of the same day.
    const int quarter = std::clamp(int(nearest(y / hourHeight_ * 4)), 0, 95);
    const QDateTime& day = days_.at(column);
    const auto time = calendar_.instant(calendar_.date(day), quarter / 4, (quarter % 4) * 15);
    return time ? *time : day;
}

double WeekGridGeometry::quarterSeconds(double dy) const
{
    return nearest(dy / hourHeight_ * 4) * 900;
}

CalendarInterval WeekGridGeometry::moved(const CalendarInterval& baseline, int baselineColumn, double dx, double dy,
                                         double columnWidth) const
{
    const int last = int(days_.size()) - 1 - baselineColumn;
    // With seven days and a drag begun in column 5, the shift stays between -5 and 1. The inner
    // max keeps the clamp's bounds in order when there are no days.
    const int shift = std::clamp(int(nearest(dx / columnWidth)), -baselineColumn, std::max(last, -baselineColumn));
    // No shift keeps the end as it is, also in the second pass of a repeated hour.
    const QDateTime shiftedEnd =
        shift == 0 ? baseline.end() : calendar_.addingDays(shift, baseline.end()).value_or(baseline.end());
    const QDateTime end = alongRows(shiftedEnd, quarterSeconds(dy));
    return baseline.adjusted(CalendarInterval::Edge::move, baseline.end().msecsTo(end) / 1000.0);
}

CalendarInterval WeekGridGeometry::resized(const CalendarInterval& baseline, CalendarInterval::Edge edge,
                                           double dy) const
{
    const QDateTime& from =
        edge == CalendarInterval::Edge::start && baseline.start() ? *baseline.start() : baseline.end();
    return baseline.adjusted(edge, from.msecsTo(alongRows(from, quarterSeconds(dy))) / 1000.0);
}

int WeekGridGeometry::swipePage(bool fits, bool blocked, double dx, double dy)
{
    // With dx = -80, a dy of 50 turns to the next page, since 70 is below 80; a dy of 60 gives 84
    // and turns none.
    if (!fits || blocked || std::abs(dx) < 60 || 1.4 * std::abs(dy) >= std::abs(dx))
        return 0;
    return dx < 0 ? 1 : -1;
}

bool WeekGridGeometry::crowded(qint64 lanes, double columnWidth)
{
    if (lanes < 3)
        return false;
    const int n = int(std::min<qint64>(lanes, 1 << 20));
    const double step = CalendarTimedCardLayout::step(n, columnWidth);
    // The width left for the top card after the other n - 1 cards have each taken one step.
    const double rest = CalendarTimedCardLayout::usable(columnWidth) - step * (n - 1);
    return step < minimumCrowdStep || rest < minimumCrowdRest;
}

int WeekGridGeometry::bookingRow(const QDateTime& start, const QDateTime& day, double cardTop,
                                 double cardHeight) const
{
    const double y = this->y(start, day) - cardTop;
    // In a card 96 high, a booking 70 below the top stays at 70 and falls in row (70 - 21) / 20 =
    // 2.
    const double c = std::min(std::max(y, 21.0), cardHeight - 21);
    return int(c - 21) / 20;
}

qint64 WeekGridGeometry::dayShift(const QDateTime& from, const QDateTime& to) const
{
    return calendar_.daysBetween(from, to);
}
