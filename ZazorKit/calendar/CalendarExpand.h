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
#include <QtCore/QTimeZone>

#include <optional>
#include <vector>

// Expansion of the items the device holds into calendar entries: repeating
// items into their occurrences, edited occurrences moved, schedules split
// into their daily slots; and the merge of those entries with the service's.
//
// Series are stepped on the wall clock of their rule's zone (SeriesClock):
// days and weeks keep the time of day of the series' origin across clock
// changes, months and years are counted from the origin's day of the month
// (the last day of a shorter month standing in for it), and weekdays of
// weekly rules are the zone's weekdays, 1 = Monday to 7 = Sunday, whatever
// the user's first day of the week. The origin of a series is its first due
// (the item's recurrence base), or for a counted rule its `start`. The
// moments themselves stay instants; a row is keyed by its instant.
//
// A recurrence with `count` and `start` runs in courses of `count`
// occurrences from `start`, each course starting `restartEvery` after the
// one before (courses are shifted from `start` itself); without
// `restartEvery` the series ends after its one course.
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

// Where a moment lies within a counted course.
struct CoursePosition {
    // The course, 0 for the first.
    qint64 index = 0;
    // 1-based number of the first occurrence at or after the moment; `total`
    // once the course's last occurrence lies before it.
    qint64 position = 0;
    qint64 total = 0;
    QDateTime start;
    QDateTime last;
    // Absent without `restartEvery`.
    std::optional<QDateTime> nextStart;
    bool operator==(const CoursePosition&) const = default;
};

inline constexpr int maxOccurrencesPerItem = 1200;

// The entries of the items between `from` and `to` (both inclusive), in item
// order, unsorted. Occurrences other than the current one that an edit
// leaves before `now` are dropped. A rule that names no zone (or one unknown
// here) is stepped in `zone`, the user's.
QList<CalendarEntry> entries(const QList<Item>& items, const QDateTime& from, const QDateTime& to,
                             const QDateTime& now, const Scope& scope, const QTimeZone& zone);
// The same of items held elsewhere.
QList<CalendarEntry> entries(const std::vector<const Item*>& items, const QDateTime& from, const QDateTime& to,
                             const QDateTime& now, const Scope& scope, const QTimeZone& zone);

// One list of the device's rows and the service's rows of a range, ordered
// by due time. The device's rows win wherever both have a key and take the
// service's booking count and guest marking; service rows of the items in
// `localItemIds` (those the device expands itself) are dropped unless they
// are bookings or completed occurrences of repeating items. The device's
// rows are taken over (pass them with std::move when they are not needed
// again, and they are not copied).
QList<CalendarEntry> merge(QList<CalendarEntry> local, const QList<CalendarEntry>& server,
                           const QSet<QString>& localItemIds);

// Stepping a series from `from`, on the clock of the series through `origin`
// (see above; a counted rule counts from its `start` instead).
QDateTime advance(const Recurrence& recurrence, const QDateTime& origin, const QDateTime& from);
qint64 courseIndex(const Recurrence& recurrence, const QDateTime& start, const QDateTime& at);
QDateTime courseLast(const Recurrence& recurrence, const QDateTime& courseStart);
QDateTime step(const Recurrence& recurrence, const QDateTime& origin, const QDateTime& from);
// The first moment reached by stepping from `from` that lies after
// `notBefore` (or after `from`); `until` is not applied.
QDateTime next(const Recurrence& recurrence, const QDateTime& origin, const QDateTime& from,
               const std::optional<QDateTime>& notBefore = std::nullopt);
bool pastUntil(const Recurrence& recurrence, const QDateTime& next);

// Absent without `count` and `start`, or for a moment before `start`.
std::optional<CoursePosition> coursePosition(const Recurrence& recurrence, const QDateTime& at);
// A moment in the gap after a course moves to the next course start.
QDateTime inCourse(const Recurrence& recurrence, const QDateTime& at);
// The due moments of the series through `anchor` that lie in [from, to],
// ascending; courses that end before `from` are jumped over.
QList<QDateTime> occurrencesInRange(const Recurrence& recurrence, const QDateTime& anchor, const QDateTime& from,
                                    const QDateTime& to, int limit);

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
