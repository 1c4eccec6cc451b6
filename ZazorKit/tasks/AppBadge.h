#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

// The number on the application's badge.
namespace AppBadge {

// Items not done that are due by the end of today, overdue ones included.
int count(const QList<Item>& items, const QDateTime& now, const Calendar& calendar);
// The last instant the count takes a due time at (today's 23:59:59).
QDateTime endOfDay(const QDateTime& now, const Calendar& calendar);

} // namespace AppBadge
