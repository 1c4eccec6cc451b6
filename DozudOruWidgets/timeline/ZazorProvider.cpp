/*
 * Projects one stored snapshot onto three moments, so that tasks and habits are seen as of each
 * day.
 */
#include "DozudOruWidgets/timeline/ZazorProvider.h"

#include "ZazorKit/tasks/Calendar.h"

namespace ZazorProvider {

ZazorEntry placeholder(const QDateTime& now, const Calendar& calendar)
{
    return {now, ZazorEntry::sampleSnapshot(now, calendar)};
}

ZazorTimeline timeline(const QDateTime& now, const Calendar& calendar, const std::optional<QString>& folder)
{
    const QDateTime midnight = calendar.addingDays(1, calendar.startOfDay(now)).value_or(now);
    const QDateTime halfHour = now.addSecs(1800);
    const ZazorEntry base = ZazorEntry::current(false, now, calendar, folder);
    // The entries reach beyond `reloadAfter`: at 23:45 the reload is due at midnight, yet entries
    // for that midnight and the next already exist if the rebuild comes late.
    const QDateTime dayAfter = calendar.addingDays(1, midnight).value_or(midnight);

    ZazorTimeline result;
    result.reloadAfter = halfHour < midnight ? halfHour : midnight;
    for (const QDateTime& moment : {now, midnight, dayAfter}) {
        ZazorEntry entry{moment, std::nullopt};
        if (base.snapshot)
            entry.snapshot = base.snapshot->projected(moment, calendar);
        result.entries << entry;
    }
    return result;
}

}  // namespace ZazorProvider
