#pragma once

#include "api/records/IslandDecorItem.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// A space's island with every part named by known art.
struct ResolvedIsland {
    QString theme;
    QString house;
    QString left;
    QString right;
    qint64 seed = 0;
    QList<IslandDecorItem> decor;

    bool operator==(const ResolvedIsland&) const = default;

    // "decor" is optional when read and left out when empty.
    static ResolvedIsland fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const ResolvedIsland& island, size_t seed = 0);
