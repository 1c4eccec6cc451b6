#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/CircleRole.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One member of a circle, joined or still invited.
struct FamilyCircleMember {
    QString userId;
    CircleRole role = CircleRole::member;
    // The name the circle gave this member; screens prefer it to `name`.
    std::optional<QString> alias;
    std::optional<QString> name;
    std::optional<AvatarTraits> avatar;
    // "active" once joined; any other word is a member still invited.
    QString status;
    std::optional<bool> sharesBusy;

    const QString& id() const { return userId; }
    bool isActive() const { return status == QLatin1String("active"); }

    bool operator==(const FamilyCircleMember&) const = default;

    static FamilyCircleMember fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
