#pragma once

#include "api/records/IslandLook.h"
#include "api/records/Look.h"
#include "api/records/SpaceMapSpot.h"
#include "api/records/SpaceOwner.h"
#include "api/records/SpaceRoom.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A space: an island holding items, owned by a user or a circle. Spaces come
// from the service and from the local store, which keeps each one as this
// JSON text, so its keys and value forms are a stored format. Identified by
// `id`; equal when every field is. `map`, `look`, `room` and `island` may be
// replaced in place after an editor saves them.
struct Space {
    QString id{};
    SpaceOwner owner{};
    // "home", "dacha", "trip", "project", "other" or any word the service sends.
    QString kind{};
    QString name{};
    std::optional<QString> icon{};
    // Absent and false are different values.
    std::optional<bool> favorite{};
    // The item modules the space offers, in the service's order.
    QStringList modules{};
    // "standard", or "private" for a private space.
    QString encMode{};
    // Generation of the space's content key.
    qint64 keyEpoch = 0;
    // Who the members are; "inherit" means the circle's members.
    QString memberScope{};
    std::optional<SpaceMapSpot> map{};
    std::optional<Look> look{};
    std::optional<SpaceRoom> room{};
    std::optional<IslandLook> island{};

    bool operator==(const Space&) const = default;

    static Space fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
