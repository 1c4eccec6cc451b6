/*
 * Both lookups scan from the front and rely on `entries` being in time order.
 */
#include "DozudOruWidgets/timeline/ZazorTimeline.h"

const ZazorEntry& ZazorTimeline::entryAt(const QDateTime& now) const
{
    Q_ASSERT(!entries.isEmpty());
    const ZazorEntry* shown = &entries.first();
    for (const ZazorEntry& entry : entries)
        if (entry.date <= now)
            shown = &entry;
    // The reference points into `entries`, so it must not outlive the timeline.
    return *shown;
}

QDateTime ZazorTimeline::nextChange(const QDateTime& now) const
{
    for (const ZazorEntry& entry : entries)
        if (entry.date > now)
            return std::min(entry.date, reloadAfter);
    return reloadAfter;
}
