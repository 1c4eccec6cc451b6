#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"
#include "l10n/engine/Formatter.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// What the schedule rows of an item card show and how each of their edits
// changes a schedule: one part replaced, the rest as it was.
namespace ScheduleEdits {

// Own slots per weekday are offered for daily and weekly repeats.
bool allowsPerDay(const std::optional<Recurrence>& recurrence);
// The weekdays to list (1 Monday … 7 Sunday): a weekly repeat's own days,
// sorted, else all seven.
QList<int> weekdays(const std::optional<Recurrence>& recurrence);

// The short stand-alone name of weekday 1 … 7 (7 Sunday) with a capital.
QString weekdayLabel(int weekday, const L10n::Formatter& formatter);
// "Tue, March 10" ("Вт, 10 Марта") for "2026-03-10"; the key
// itself when it is not three numbers making a date.
QString dayLabel(const QString& dayKey, const L10n::Formatter& formatter);

Schedule withSlots(Schedule schedule, const QList<ScheduleSlot>& slots);
// The weekday's own list set (an empty one too: nothing that weekday).
Schedule withWeekday(Schedule schedule, int weekday, const QList<ScheduleSlot>& slots);
Schedule withoutWeekdays(Schedule schedule);
// The date's list set, or the date removed with none; an empty map goes.
Schedule withDate(Schedule schedule, const QString& dayKey, const std::optional<QList<ScheduleSlot>>& slots);

} // namespace ScheduleEdits
