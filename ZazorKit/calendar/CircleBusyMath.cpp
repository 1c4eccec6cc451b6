/*
 * Finds the times when everybody is free and picks one to propose. `windows` builds one frame per
 * day with `dayRanges`, trims the frames to the next quarter hour and passes them to
 * `freeWindows`, which subtracts the merged busy time; `best` then scores what is left. `merge`
 * underlies both the search and `busyUntil`, which rely on its sorted, disjoint result.
 */
#include "ZazorKit/calendar/CircleBusyMath.h"

#include "ZazorKit/tasks/Calendar.h"
#include "api/items/UtcOffset.h"

#include <algorithm>
#include <cmath>

namespace circle_busy_math {

using CircleBusyMath::Span;

constexpr qint64 msPerDay = 86400000;
constexpr qint64 msPerQuarter = 900000;

bool isWeekend(const Calendar& calendar, const QDateTime& moment)
{
    const int weekday = calendar.isoWeekday(moment);
    return weekday == 6 || weekday == 7;
}

// Integer division rounded toward negative infinity.
qint64 floorDiv(qint64 a, qint64 b)
{
    // Plain division truncates toward zero, so one is taken off when the signs differ and there is
    // a remainder: -1 / 900000 gives -1, not 0.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Only the start decides the hour and weekend bonuses, and a start at 18:59 still earns the 2. The
// weekend's 10 outweighs the other parts, which reach 6 at most. On a weekday, four hours from
// 09:00 score 4 and one hour from 12:00 scores 3.
double score(const Span& window, const Calendar& calendar)
{
    const int hour = calendar.time(window.start).hour();
    double total = (hour >= 11 && hour <= 18) ? 2 : 0;
    if (isWeekend(calendar, window.start))
        total += 10;
    return total + std::min(window.duration() / 3600.0, 4.0);
}

} // namespace circle_busy_math

size_t CircleBusyMath::qHash(const Span& span, size_t seed)
{
    return qHashMulti(seed, span.start, span.end);
}

QList<CircleBusyMath::Span> CircleBusyMath::merge(const QList<Span>& spans)
{
    QList<Span> sorted;
    for (const Span& span : spans) {
        if (span.end > span.start)
            sorted.append(span);
    }
    // Once sorted by start, a span can only join the last merged one.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<Span> merged;
    for (const Span& span : sorted) {
        if (!merged.isEmpty() && span.start <= merged.last().end)
            merged.last().end = std::max(merged.last().end, span.end);
        else
            merged.append(span);
    }
    return merged;
}

std::optional<QDateTime> CircleBusyMath::busyUntil(const QList<Span>& spans, const QDateTime& now)
{
    // Merging first carries the answer across adjoining spans: at 09:30, spans of 09:00–10:00 and
    // 10:00–11:00 give 11:00.
    for (const Span& span : merge(spans)) {
        if (span.start <= now && span.end > now)
            return span.end;
    }
    return std::nullopt;
}

QList<CircleBusyMath::Span> CircleBusyMath::clip(const QList<Span>& spans, const QDateTime& from, const QDateTime& to)
{
    QList<Span> clipped;
    for (const Span& span : spans) {
        // A span outside the range comes out inverted and is dropped below: 13:00–14:00 cut to
        // 09:00–12:00 becomes 13:00–12:00.
        const Span cut{std::max(span.start, from), std::min(span.end, to)};
        if (cut.end > cut.start)
            clipped.append(cut);
    }
    return clipped;
}

QList<CircleBusyMath::Span> CircleBusyMath::dayRanges(const QDateTime& from, qint64 days, qint64 startMinutes,
                                                      qint64 endMinutes, qint64 offsetMinutes)
{
    using circle_busy_math::msPerDay;
    QList<Span> ranges;
    const qint64 offset = offsetMinutes * 60000;
    // Shifts to local time, rounds down to the day, then shifts back. At an offset of 180 minutes,
    // 22:30 UTC is 01:30 local on the next day, whose midnight is 21:00 UTC.
    const qint64 midnight = circle_busy_math::floorDiv(from.toMSecsSinceEpoch() + offset, msPerDay) * msPerDay - offset;
    for (qint64 i = 0; i < days; ++i) {
        const qint64 day = midnight + i * msPerDay;
        ranges.append({QDateTime::fromMSecsSinceEpoch(day + startMinutes * 60000, Qt::UTC),
                       QDateTime::fromMSecsSinceEpoch(day + endMinutes * 60000, Qt::UTC)});
    }
    return ranges;
}

QList<CircleBusyMath::Span> CircleBusyMath::freeWindows(const QList<QList<Span>>& busy, const QList<Span>& ranges,
                                                        qint64 minMinutes)
{
    QList<Span> everybody;
    for (const QList<Span>& person : busy)
        everybody.append(person);
    const QList<Span> taken = merge(everybody);
    QList<Span> free;
    for (const Span& range : ranges) {
        // The cursor marks where free time may begin. For a range of 08:00–22:00 with 07:00–09:00
        // and 12:00–13:00 taken, it moves to 09:00, yields 09:00–12:00, moves to 13:00 and leaves
        // 13:00–22:00.
        QDateTime cursor = range.start;
        for (const Span& span : taken) {
            if (span.end <= cursor)
                continue;
            // Stopping here is right only because `taken` is sorted by start.
            if (span.start >= range.end)
                break;
            if (span.start > cursor)
                free.append({cursor, span.start});
            cursor = std::max(cursor, span.end);
        }
        if (cursor < range.end)
            free.append({cursor, range.end});
    }
    QList<Span> longEnough;
    for (const Span& window : free) {
        if (window.duration() >= double(minMinutes) * 60)
            longEnough.append(window);
    }
    return longEnough;
}

QDateTime CircleBusyMath::quarterUp(const QDateTime& moment)
{
    using circle_busy_math::msPerQuarter;
    const qint64 ms = moment.toMSecsSinceEpoch();
    // Negating before and after the floor rounds up: 900001 ms gives 2 quarters, while 900000 ms
    // stays at 1.
    const qint64 quarters = -circle_busy_math::floorDiv(-ms, msPerQuarter);
    return QDateTime::fromMSecsSinceEpoch(quarters * msPerQuarter, Qt::UTC);
}

QList<CircleBusyMath::Span> CircleBusyMath::windows(const QList<QList<Span>>& busy, const QDateTime& from,
                                                    qint64 days, qint64 minMinutes, Part part,
                                                    const QTimeZone& timeZone)
{
    const Calendar calendar(timeZone);
    const QDateTime earliest = quarterUp(from);
    const qint64 offset = UtcOffset::minutes(timeZone, from);
    const qint64 frameStart = part == Part::evening ? eveningMinutes : dayStartMinutes;
    QList<Span> ranges;
    for (Span range : dayRanges(from, days, frameStart, dayEndMinutes, offset)) {
        if (part == Part::weekend && !circle_busy_math::isWeekend(calendar, range.start))
            continue;
        // Applied after the weekend test, which needs the frame's own start. A day whose frame is
        // already over still counts towards `days`: from 22:10 local, today's frame would start at
        // 22:15, past its 22:00 end, and is dropped.
        range.start = std::max(range.start, earliest);
        if (range.end > range.start)
            ranges.append(range);
    }
    return freeWindows(busy, ranges, minMinutes);
}

std::optional<CircleBusyMath::Span> CircleBusyMath::best(const QList<Span>& windows, const QTimeZone& timeZone)
{
    const Calendar calendar(timeZone);
    std::optional<Span> chosen;
    double chosenScore = 0;
    for (const Span& window : windows) {
        const double score = circle_busy_math::score(window, calendar);
        // The strict comparison keeps the first of equally scored windows.
        if (!chosen || score > chosenScore) {
            chosen = window;
            chosenScore = score;
        }
    }
    return chosen;
}
