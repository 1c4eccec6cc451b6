/*
 * Folds a repeating item's calendar edits over one occurrence: `applies` picks the edits, while
 * `moved` and `shiftedMSecs` add up their shifts. Each edit is tested against the occurrence as
 * passed in, not as already moved.
 */
#include "store/workspace/CalendarEditRule.h"

#include <cmath>

bool CalendarEditRule::applies(const CalendarEdit& edit, const QDateTime& occurrence)
{
    if (edit.scope == QLatin1String("all"))
        return true;
    if (edit.scope == QLatin1String("one"))
        return edit.occurrenceAt.toMSecsSinceEpoch() == occurrence.toMSecsSinceEpoch();
    return edit.occurrenceAt.toMSecsSinceEpoch() <= occurrence.toMSecsSinceEpoch();
}

CalendarEditRule::Occurrence CalendarEditRule::moved(const Item& item, const QDateTime& occurrence)
{
    QDateTime due = occurrence;
    std::optional<QDateTime> start = item.startAt;
    for (const CalendarEdit& edit : item.calendarEdits.value_or(QList<CalendarEdit>())) {
        if (!applies(edit, occurrence))
            continue;
        due = due.addMSecs(std::llround(edit.deltaMs));
        // Counted back from the due time as shifted so far, so the last edit that applies decides
        // the start: due at 10:00 with a duration of 3600000 gives 09:00.
        start = edit.durationMs ? std::optional(due.addMSecs(-std::llround(*edit.durationMs))) : std::nullopt;
    }
    return {due, start};
}

double CalendarEditRule::shiftedMSecs(const Item& item, const QDateTime& occurrence)
{
    double shifted = double(occurrence.toMSecsSinceEpoch());
    for (const CalendarEdit& edit : item.calendarEdits.value_or(QList<CalendarEdit>())) {
        if (applies(edit, occurrence))
            shifted += edit.deltaMs;
    }
    return shifted;
}
