#pragma once

#include "api/records/Decay.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// How an item looks in the pixel world: the object standing for it and how
// far it has decayed.
struct ItemScene {
    std::optional<QString> object{};
    std::optional<Decay> decay{};

    bool operator==(const ItemScene&) const = default;

    static ItemScene fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
