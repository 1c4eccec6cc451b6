#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The presence of another member of the user's circles. Lists tell members
// apart by userId; equality still compares every field.
struct MemberPresence {
    QString userId;
    std::optional<QString> name;
    std::optional<AvatarTraits> avatar;
    PresenceMode mode = PresenceMode::none;
    std::optional<Mood> mood;
    std::optional<QDateTime> until;

    const QString& id() const { return userId; }

    bool operator==(const MemberPresence&) const = default;

    static MemberPresence fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
