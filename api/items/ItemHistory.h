#pragma once

#include "api/items/ItemRevision.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

// An item's revisions in the order the service lists them.
struct ItemHistory {
    QList<ItemRevision> revisions{};

    static ItemHistory fromJson(const QJsonValue& value);
};
