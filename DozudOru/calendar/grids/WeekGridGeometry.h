#pragma once

#include "ZazorKit/calendar/CalendarInterval.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <optional>

// The arithmetic of the week grid: where a time sits, how wide a column is,
// which quarter hour a click means and how a pointer's travel becomes a new
// interval. The rows are the 24 hours of the clock: on a day the clocks
// change, a time sits at its clock time (a skipped hour takes no room, a
// repeated one is drawn once). Pointer travel turns into whole quarter hours
// (900 seconds) of rows, rounded to the nearest with halves away from zero,
// and moves a time along the clock; a move across columns shifts the end by
// whole calendar days, so the end keeps its wall-clock time across a
// daylight-saving change.
class WeekGridGeometry {
public:
    // A column is never narrower than this.
    static constexpr double minimumColumnWidth = 100;
    // Layout and crowding treat every span as at least this long.
    static constexpr qint64 minimumSpanSeconds = 1650;
    static constexpr double minimumCardHeight = 22;

    WeekGridGeometry(Calendar calendar, QList<QDateTime> days, double hourHeight = 48, double gutter = 48);

    const Calendar& calendar() const { return calendar_; }
    const QList<QDateTime>& days() const { return days_; }
    double hourHeight() const { return hourHeight_; }
    double gutter() const { return gutter_; }
    double dayHeight() const { return hourHeight_ * 24; }

    // The nearest integer, halves away from zero.
    static double nearest(double value);

    // The clock time of `time` in minutes on `day`: 0 before the day, 1440 after it.
    double minutes(const QDateTime& time, const QDateTime& day) const;
    double y(const QDateTime& time, const QDateTime& day) const;

    // The larger of the available width and room for every column.
    double contentWidth(double available) const;
    double columnWidth(double available) const;
    // No sideways scrolling is needed.
    bool fits(double available) const;
    double columnX(int column, double columnWidth) const { return gutter_ + columnWidth * column; }

    // The quarter hour a click on free space proposes: nothing left of the
    // gutter or without days; a time the clocks skip gives the next one.
    std::optional<QDateTime> tapTime(double x, double y, double columnWidth) const;
    // Whole quarter hours of a vertical travel, in seconds.
    double quarterSeconds(double dy) const;
    // The baseline moved by a drag that began in `baselineColumn`: whole days
    // (kept within the shown days) plus whole quarter hours.
    CalendarInterval moved(const CalendarInterval& baseline, int baselineColumn, double dx, double dy,
                           double columnWidth) const;
    // One edge of the baseline moved by a vertical travel (15 minutes kept
    // between start and end).
    CalendarInterval resized(const CalendarInterval& baseline, CalendarInterval::Edge edge, double dy) const;

    // The page a finished sideways swipe turns to (+1, −1), or 0. `blocked`
    // holds while a draft, a drag, a resize or a pending change is open, or
    // within 0.2 s of the last card manipulation.
    static int swipePage(bool fits, bool blocked, double dx, double dy);

    // A fanned-out cluster is read by the start of each card (at least this
    // step apart) and by the text of the top one (at least this wide).
    static constexpr double minimumCrowdStep = 23;
    static constexpr double minimumCrowdRest = 68;

    // A cluster of `lanes` lanes in a column of `columnWidth` is too crowded
    // to read when its cards would fan out closer than the minimum step or
    // the top card would be narrower than the minimum rest; one or two lanes
    // never are.
    static bool crowded(qint64 lanes, double columnWidth);

    // The marker row inside a booked card of a booking at `start`: rows begin
    // 21 points below the card's top and are 20 points high.
    int bookingRow(const QDateTime& start, const QDateTime& day, double cardTop, double cardHeight) const;

    // Whole days from the day of `from` to the day of `to`, 0 without answer.
    qint64 dayShift(const QDateTime& from, const QDateTime& to) const;

private:
    // `instant` moved by `seconds` of rows: along the clock, the clocks' gap
    // and overlap resolved as the calendar resolves them.
    QDateTime alongRows(const QDateTime& instant, double seconds) const;

    Calendar calendar_;
    QList<QDateTime> days_;
    double hourHeight_;
    double gutter_;
};
