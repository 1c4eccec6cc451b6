#pragma once

#include "api/records/Assignee.h"
#include "api/records/ItemDelegationInput.h"
#include "api/records/ItemPlace.h"
#include "api/records/ItemRotation.h"
#include "api/records/Patch.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace SyncMutations {

// The fields a patch mutation changes. A Patch field can be set, cleared
// (written as null) or left alone (left out); a plain optional field is
// either written with its value or left out, never sent as null. A new value
// changes nothing and writes {}.
struct Fields {
    std::optional<QString> title{};
    Patch<QString> notes{};
    Patch<QDateTime> dueAt{};
    Patch<QDateTime> remindAt{};
    Patch<Recurrence> recurrence{};
    Patch<QString> assigneeId{};
    // Written as given, an empty list as [].
    std::optional<QList<Assignee>> assignees{};
    Patch<QDateTime> startAt{};
    Patch<Schedule> schedule{};
    std::optional<bool> important{};
    std::optional<bool> forFund{};
    // Moves the item to another space.
    std::optional<QString> spaceId{};
    // The item's order key.
    std::optional<QString> order{};
    Patch<ItemPlace> place{};
    Patch<ItemDelegationInput> delegation{};
    Patch<ItemRotation> rotation{};

    // Nothing is set or cleared.
    bool isEmpty() const;

    bool operator==(const Fields&) const = default;

    QJsonValue toJson() const;
};

}  // namespace SyncMutations
