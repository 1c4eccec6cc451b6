#pragma once

#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The user's own presence as the service stores it, and the spaces on which
// the circle sees it.
struct PresenceState {
    PresenceMode mode = PresenceMode::none;
    std::optional<Mood> mood;
    std::optional<QDateTime> until;
    QList<QString> spaceIds;
    QDateTime updatedAt;

    bool operator==(const PresenceState&) const = default;

    static PresenceState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
