/*
 * Counts open items due up to the end of the calendar's today; items without a due time are left
 * out, and a due time equal to the end counts.
 */
#include "ZazorKit/tasks/AppBadge.h"

int AppBadge::count(const QList<Item>& items, const QDateTime& now, const Calendar& calendar)
{
    const QDateTime end = endOfDay(now, calendar);
    return int(std::count_if(items.cbegin(), items.cend(), [&](const Item& item) {
        return item.status != ItemStatus::done && item.dueAt && *item.dueAt <= end;
    }));
}

QDateTime AppBadge::endOfDay(const QDateTime& now, const Calendar& calendar)
{
    return calendar.settingTime(now, 23, 59, 59).value_or(now);
}
