/*
 * Collects the item's clock times on the chosen day, finds the first one still ahead and pulls the
 * reminder in front of it if needed.
 */
#include "ZazorKit/tasks/ReminderChoice.h"

#include "ZazorKit/calendar/CalendarCopy.h"

#include <algorithm>

std::optional<QDateTime> ReminderChoice::date(const std::optional<QDateTime>& chosen, const Item& item,
                                              const QDateTime& now, const Calendar& calendar)
{
    if (!chosen)
        return std::nullopt;
    // Ends count only for an item with a start or a schedule.
    const bool spans = item.startAt || item.schedule;
    QList<QDateTime> times;
    for (const CalendarCopy& copy : CalendarCopy::item(item, calendar)) {
        if (copy.allDay)
            continue;
        times.append(copy.start);
        if (spans)
            times.append(copy.end);
    }
    times.removeIf([&](const QDateTime& time) { return !calendar.isSameDay(time, *chosen); });
    // Without a clock time on that day there is nothing to stay ahead of.
    if (times.isEmpty())
        return chosen;
    std::sort(times.begin(), times.end());
    const auto next = std::find_if(times.cbegin(), times.cend(),
                                   [&](const QDateTime& time) { return time > now; });
    if (next == times.cend())
        return std::nullopt;
    if (*chosen < *next)
        return chosen;
    // For an item at 10:00 and a choice of 10:30, this gives 9:45 if it is still ahead.
    const QDateTime early = next->addSecs(-leadSeconds);
    if (early > now)
        return early;
    // At 9:50 the delay is one minute; at 9:59 it is half the remaining minute, 30 seconds, so the
    // reminder still precedes the item.
    return now.addMSecs(std::min(latestDelaySeconds * 1000, now.msecsTo(*next) / 2));
}

QDateTime ReminderChoice::snoozed(qint64 minutes, const QDateTime& now)
{
    return now.addSecs(minutes * 60);
}
