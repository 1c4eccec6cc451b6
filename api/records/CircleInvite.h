#pragma once

#include "api/records/CircleRole.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One invitation to a circle as the service stores it.
struct CircleInvite {
    QString id;
    QString circleId;
    CircleRole role = CircleRole::member;
    QDateTime expiresAt;
    // The space shown first after joining; it grants no access of its own.
    std::optional<QString> spaceId;
    // Closed spaces the newcomer is added to on joining; an empty list is
    // present, not absent.
    std::optional<QList<QString>> openSpaceIds;

    bool operator==(const CircleInvite&) const = default;

    static CircleInvite fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
