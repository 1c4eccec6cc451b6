#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QString>

// Whether the item card invites the user to turn reminders on for an item.
namespace RemindersPrompt {

// The user-defaults key under which the item card stores that the user
// turned the prompt away.
inline const QString dismissedKey = QStringLiteral("remindersPrompt.dismissed");

// Yes while the notification permission is still undecided and the prompt
// was not turned away, for an item not done that has a reminder time or a
// due with a time of day.
bool wants(const Item& item, bool undetermined, bool dismissed, const Calendar& calendar);

} // namespace RemindersPrompt
