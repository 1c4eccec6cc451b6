#pragma once

#include "api/records/Item.h"
#include "api/records/SyncSpace.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One page of the sync pull answer: the items changed and the identifiers of
// items deleted since the cursor, the spaces covered, the next cursor and
// whether another page follows. The page reads whole or not at all: an item
// kept without what it could not read would be saved back without it.
struct SyncPull {
    QList<Item> items{};
    QStringList deleted{};
    QList<SyncSpace> spaces{};
    // Sent back as "since" in the next pull; opaque here.
    QString cursor{};
    bool more = false;
    // The service asks the client to start its synchronised state over.
    std::optional<bool> resync{};

    static SyncPull fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
