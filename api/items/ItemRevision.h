#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QStringList>

#include <optional>

// One entry of an item's history: the item as it was at that version, who
// changed it and which fields the change touched. Identified by its version.
struct ItemRevision {
    qint64 version = 0;
    QDateTime changedAt{};
    std::optional<QString> actorId{};
    // Names of the item fields the revision changed.
    QStringList fields{};
    Item snapshot{};

    qint64 id() const { return version; }

    static ItemRevision fromJson(const QJsonValue& value);
};
