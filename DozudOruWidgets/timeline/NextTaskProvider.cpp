/*
 * Collects the moments at which the next task changes and pairs each with the same unprojected
 * snapshot, so only the date differs between entries.
 */
#include "DozudOruWidgets/timeline/NextTaskProvider.h"

#include <algorithm>

namespace NextTaskProvider {

ZazorTimeline timeline(const ZazorEntry& base)
{
    ZazorTimeline result;
    result.reloadAfter = base.date.addSecs(1800);
    QList<QDateTime> moments{base.date};
    if (base.snapshot)
        for (const WidgetSnapshot::Entry& task : base.snapshot->watchSchedule(base.date)) {
            if (!task.dueAt)
                continue;
            const QDateTime candidate = task.dueAt->addSecs(1);
            // For a base of 9:00, a task due 9:10 adds 9:10:01, while one due 9:30 falls past the
            // reload. Tasks due together share one entry.
            if (candidate > base.date && candidate < result.reloadAfter && !moments.contains(candidate))
                moments << candidate;
        }
    std::sort(moments.begin(), moments.end());
    for (const QDateTime& moment : moments)
        result.entries << ZazorEntry{moment, base.snapshot};
    return result;
}

ZazorTimeline timeline(const QDateTime& now, const Calendar& calendar, const std::optional<QString>& folder)
{
    return timeline(ZazorEntry::current(false, now, calendar, folder));
}

}  // namespace NextTaskProvider
