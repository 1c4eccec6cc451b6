#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/records/CalendarEdit.h"
#include "api/records/Item.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

// Expansion of the items the device holds into calendar entries: repeating
// items into their occurrences (stepped in UTC, a day being 86400 seconds),
// edited occurrences moved, schedules split into their daily slots.
namespace CalendarExpand {

// Which items a call lets through; absent fields restrict nothing.
struct Scope {
    std::optional<QSet<QString>> spaceIds;
    // Only items assigned to this user.
    std::optional<QString> mine;
    // Only items that concern this user.
    std::optional<QString> viewer;
    bool operator==(const Scope&) const = default;
};

// One occurrence: a due moment and, for a window, its start.
struct Occurrence {
    QDateTime dueAt;
    std::optional<QDateTime> startAt;
    bool operator==(const Occurrence&) const = default;
};

inline constexpr int maxOccurrencesPerItem = 1200;

// The entries of the items between `from` and `to` (both inclusive).
// Occurrences other than the current one that an edit leaves before `now`
// are dropped.
QList<CalendarEntry> entries(const QList<Item>& items, const QDateTime& from, const QDateTime& to,
                             const QDateTime& now, const Scope& scope);

// Stepping a series.
QDateTime addingMonths(int months, const QDateTime& instant);
QDateTime advance(const Recurrence& recurrence, const QDateTime& from);
qint64 courseIndex(const Recurrence& recurrence, const QDateTime& start, const QDateTime& at);
QDateTime courseLast(const Recurrence& recurrence, const QDateTime& courseStart);
QDateTime step(const Recurrence& recurrence, const QDateTime& from);
// The first moment reached by stepping from `from` that lies after
// `notBefore` (or after `from`); `until` is not applied.
QDateTime next(const Recurrence& recurrence, const QDateTime& from,
               const std::optional<QDateTime>& notBefore = std::nullopt);
bool pastUntil(const Recurrence& recurrence, const QDateTime& next);

// The occurrences of a series that touch [from, to], from its first due on.
QList<Occurrence> occurrences(const QDateTime& dueAt, const std::optional<QDateTime>& startAt,
                              const std::optional<Recurrence>& recurrence, const QDateTime& from,
                              const QDateTime& to, int limit);
// An occurrence moved by the edits that apply to it.
Occurrence edited(const QDateTime& dueAt, const std::optional<QDateTime>& startAt,
                  const QList<CalendarEdit>& edits);
// The day key of an instant in the schedule's time zone (UTC when unknown).
QString scheduleDay(const Schedule& schedule, const QDateTime& at);
// The slots of a day as windows in the schedule's time zone.
QList<Occurrence> slots(const Schedule& schedule, const QString& day);

} // namespace CalendarExpand
