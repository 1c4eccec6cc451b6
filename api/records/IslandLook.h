#pragma once

#include "api/records/IslandDecorItem.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// How a space's island is drawn in the pixel world. The world fills absent
// fields with defaults of its own; an absent `decor` and an empty one are
// different values. `seed` keeps the drawing's random choices stable.
struct IslandLook {
    std::optional<QString> theme{};
    std::optional<QString> house{};
    std::optional<QString> left{};
    std::optional<QString> right{};
    std::optional<qint64> seed{};
    std::optional<QList<IslandDecorItem>> decor{};

    bool operator==(const IslandLook&) const = default;

    static IslandLook fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const IslandLook& look, size_t seed = 0);
