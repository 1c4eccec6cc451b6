/*
 * Compares each entry with the last group only, so the same item and person met again after
 * another entry start a new group.
 */
#include "ZazorKit/tasks/ActivityFeed.h"

QList<ActivityFeed::Group> ActivityFeed::group(const QList<ActivityEntry>& entries)
{
    QList<Group> groups;
    for (const ActivityEntry& entry : entries) {
        if (!groups.isEmpty() && groups.last().entry.itemId == entry.itemId
            && groups.last().entry.by == entry.by) {
            ++groups.last().count;
            continue;
        }
        groups.append({entry, 1});
    }
    return groups;
}
