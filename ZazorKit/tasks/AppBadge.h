#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

// The number on the application's badge.
namespace AppBadge {

// Items not done that are due by the end of today, overdue ones included.
int count(const QList<Item>& items, const QDateTime& now, const Calendar& calendar);

} // namespace AppBadge
