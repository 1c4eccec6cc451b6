#pragma once

#include <QtCore/QJsonValue>

// The rectangle of map cells that a circle or a user's world occupies on the
// map of spaces, first and last column and row included.
struct MapBounds {
    qint64 minColumn = 0;
    qint64 minRow = 0;
    qint64 maxColumn = 0;
    qint64 maxRow = 0;

    bool operator==(const MapBounds&) const = default;

    static MapBounds fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const MapBounds& bounds, size_t seed = 0);
