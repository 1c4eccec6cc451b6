/*
 * Holds a user's points together with what the next completions will earn, when the service tells
 * it.
 */
#pragma once

#include "api/records/DoneRewards.h"

#include <QtCore/QJsonValue>

#include <optional>

// The user's own energy points.
struct EnergyBalance {
    qint64 balance = 0;
    // Empty means the rewards are not known, which differs from rewards of zero.
    std::optional<DoneRewards> next;

    bool operator==(const EnergyBalance&) const = default;

    static EnergyBalance fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
