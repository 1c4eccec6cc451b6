#pragma once

#include "api/records/ActivityEntry.h"

#include <QtCore/QList>

// Folds neighbouring entries of the activity feed about the same item by the
// same person into one group.
namespace ActivityFeed {

struct Group {
    ActivityEntry entry;  // the first entry of the run
    int count = 1;
    bool operator==(const Group&) const = default;
};

QList<Group> group(const QList<ActivityEntry>& entries);

} // namespace ActivityFeed
