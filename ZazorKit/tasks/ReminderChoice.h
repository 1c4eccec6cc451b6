#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>

#include <optional>

// Keeps a chosen reminder before the item's own next time on that day.
namespace ReminderChoice {

// How long before an item time a moved reminder fires.
inline constexpr qint64 leadSeconds = 900;
// The latest delay after now once the lead time has passed.
inline constexpr qint64 latestDelaySeconds = 60;

// The chosen date, unless it falls at or after the item's next start or end
// time that day: then a quarter of an hour before it, or within the next
// minute when that has passed too; nothing once all of that day's item
// times have passed.
std::optional<QDateTime> date(const std::optional<QDateTime>& chosen, const Item& item,
                              const QDateTime& now, const Calendar& calendar);

QDateTime snoozed(qint64 minutes, const QDateTime& now);

} // namespace ReminderChoice
