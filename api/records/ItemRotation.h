#pragma once

#include "api/records/Assignee.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <optional>

// Taking turns: after each completion the item passes to the next party of
// `order`. `index` is the position of the party whose turn it is.
struct ItemRotation {
    struct Turn;

    QList<Assignee> order{};
    qint64 index = 0;

    // The party whose turn it is; none when `order` is empty.
    std::optional<Assignee> current() const;
    // The rotation moved on by one completion, with the party whose turn it
    // now is; none when fewer than two parties take turns.
    std::optional<Turn> afterCompletion() const;

    bool operator==(const ItemRotation&) const = default;

    static ItemRotation fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

struct ItemRotation::Turn {
    ItemRotation rotation;
    Assignee assignee;
};
