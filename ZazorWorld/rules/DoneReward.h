#pragma once

#include "api/records/Assignee.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct DoneRewards;
struct Item;

// The energy one finished item earns its user: nothing for a bare item
// younger than the table's minimum age, the assignment reward for an item
// someone else gave the user, else the item reward.
namespace DoneReward {

qint64 amount(const Item& item, const QString& userId, const DoneRewards& rewards, const QDateTime& now);
qint64 amount(const QString& createdBy, const QDateTime& createdAt, bool hasDue, bool hasRecurrence,
              const std::optional<QString>& assigneeId, const std::optional<QList<Assignee>>& assignees,
              const QString& userId, const DoneRewards& rewards, const QDateTime& now);

}  // namespace DoneReward
