/*
 * Works out the reward for a done item; the first overload only unpacks the item for the second,
 * which holds the rules.
 */
#include "ZazorWorld/rules/DoneReward.h"

#include "api/records/DoneRewards.h"
#include "api/records/Item.h"

namespace DoneReward {

qint64 amount(const Item& item, const QString& userId, const DoneRewards& rewards, const QDateTime& now)
{
    return amount(item.createdBy, item.createdAt, item.dueAt.has_value(), item.recurrence.has_value(), item.assigneeId,
                  item.assignees, userId, rewards, now);
}

qint64 amount(const QString& createdBy, const QDateTime& createdAt, bool hasDue, bool hasRecurrence,
              const std::optional<QString>& assigneeId, const std::optional<QList<Assignee>>& assignees,
              const QString& userId, const DoneRewards& rewards, const QDateTime& now)
{
    // A non-empty list speaks for itself, people of the circle left out.
    QStringList ids;
    // An empty list falls back to the single assignee, but a list without users does not.
    if (assignees && !assignees->isEmpty()) {
        for (const Assignee& assignee : *assignees) {
            if (assignee.kind == Assignee::Kind::user)
                ids.append(assignee.id);
        }
    } else if (assigneeId) {
        ids.append(*assigneeId);
    }
    const qint64 age = createdAt.secsTo(now);
    // With a minimum of 10 minutes, 599 seconds gives 0 and 600 passes. This precedes the creator
    // check, so creators get 0 too.
    if (age < rewards.minAgeMinutes * 60 && !hasDue && !hasRecurrence && ids.isEmpty())
        return 0;
    // Creators get the item reward even when assigned.
    if (createdBy == userId)
        return rewards.item;
    return ids.contains(userId) ? rewards.assignment : rewards.item;
}

}  // namespace DoneReward
