#pragma once

#include <QtCore/QJsonValue>

#include <optional>

// The world-map cell on which a space's island stands, and how far the island
// is turned there in quarter turns. An absent turn reads as not turned, yet
// differs from a turn of 0.
struct SpaceMapSpot {
    qint64 column = 0;
    qint64 row = 0;
    std::optional<qint64> turn{};

    bool operator==(const SpaceMapSpot&) const = default;

    static SpaceMapSpot fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const SpaceMapSpot& spot, size_t seed = 0);
