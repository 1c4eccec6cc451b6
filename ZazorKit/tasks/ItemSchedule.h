#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueGroup.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// Where an item stands against the current instant: on the Today list or
// not, its due group, and the short label of its due time. Labels are in
// the current interface language; a due at 23:59 has no time of day.
namespace ItemSchedule {

// Days after today that the Today list looks ahead.
inline constexpr int todayAheadDays = 7;

// The last second of the day of `now` (23:59:59 on an ordinary day).
QDateTime endOfToday(const QDateTime& now, const Calendar& calendar);
bool isOnToday(const Item& item, const QDateTime& now, const Calendar& calendar);
// Where the Today list's look ahead ends: an item due before it is on today.
QDateTime todayLimit(const QDateTime& now, const Calendar& calendar);
DueGroup group(const Item& item, const QDateTime& now, const Calendar& calendar);
// The same, with the start of the day after `now` worked out once for a
// whole list (a time-zone lookup per item otherwise).
DueGroup group(const Item& item, const QDateTime& now, const QDateTime& tomorrow);
std::optional<QString> label(const Item& item, const QDateTime& now, const Calendar& calendar);
QString dueLabel(const QDateTime& due, const QDateTime& now, const Calendar& calendar);

} // namespace ItemSchedule
