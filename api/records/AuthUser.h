#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/MapBounds.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The signed-in user. Its JSON form is also stored (the keychain item "user",
// and the guest workspace's user in the settings), so decoding what toJson
// wrote gives an equal value.
struct AuthUser {
    QString id;
    // Empty for the local guest user.
    QString email;
    std::optional<QString> name;
    std::optional<QString> country;
    std::optional<AvatarTraits> avatar;
    // The service's own words, carried as text ("user" and "active" for the guest).
    QString role;
    QString status;
    std::optional<MapBounds> worldMap;

    AuthUser() = default;
    // A user without a world map.
    AuthUser(QString id, QString email, std::optional<QString> name, std::optional<QString> country,
             std::optional<AvatarTraits> avatar, QString role, QString status);

    // Copies with one field replaced; none clears it.
    AuthUser withAvatar(std::optional<AvatarTraits> newAvatar) const;
    AuthUser withWorldMap(std::optional<MapBounds> newWorldMap) const;

    bool operator==(const AuthUser&) const = default;

    static AuthUser fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
