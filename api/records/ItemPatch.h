#pragma once

#include "api/records/ItemStep.h"
#include "api/records/Patch.h"
#include "api/records/Recurrence.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The body of an item update: only the fields it names change. The plain
// optional fields can only be set (absent leaves them); the Patch fields can
// also be cleared. A default-made patch changes nothing and writes "{}".
struct ItemPatch {
    std::optional<QString> title{};
    Patch<QString> notes{};
    Patch<QDateTime> dueAt{};
    Patch<QDateTime> remindAt{};
    Patch<Recurrence> recurrence{};
    std::optional<bool> important{};
    // The complete new list of steps.
    std::optional<QList<ItemStep>> steps{};
    std::optional<QString> spaceId{};
    // The item's version as the sender knows it.
    std::optional<qint64> version{};

    QJsonValue toJson() const;
};
