#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One decor item placed on a named spot of an island.
struct IslandDecorItem {
    QString spot{};
    QString id{};

    bool operator==(const IslandDecorItem&) const = default;

    static IslandDecorItem fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const IslandDecorItem& item, size_t seed = 0);
