#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The hand-over choices the client sends when it hands an item over; the
// service adds the sender.
struct ItemDelegationInput {
    std::optional<QString> note{};
    bool remind = false;
    bool tellMe = false;

    bool operator==(const ItemDelegationInput&) const = default;

    static ItemDelegationInput fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
