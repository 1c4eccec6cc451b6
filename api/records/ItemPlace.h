#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// Where an item lies on its space's island: the area ("house", "left",
// "right"), and within the house the room and the piece of furniture.
struct ItemPlace {
    QString area{};
    std::optional<QString> room{};
    // The id of the SpaceRoom::Piece the item lies on.
    std::optional<QString> piece{};

    bool operator==(const ItemPlace&) const = default;

    static ItemPlace fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const ItemPlace& place, size_t seed = 0);
