#pragma once

#include <QtCore/QJsonValue>

// Where an item stands in its space's room picture.
struct ItemSpot {
    double x = 0;
    double y = 0;

    bool operator==(const ItemSpot&) const = default;

    static ItemSpot fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const ItemSpot& spot, size_t seed = 0);
