#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The record that an item was handed over: by whom, with a note for the
// assignee, whether the assignee is reminded until it is done and whether the
// sender is told when it is.
struct ItemDelegation {
    QString by{};
    std::optional<QString> note{};
    bool remind = false;
    bool tellMe = false;

    bool operator==(const ItemDelegation&) const = default;

    static ItemDelegation fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
