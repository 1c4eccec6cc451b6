#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PetTraits.h"
#include "api/records/PresenceMode.h"

#include <QtCore/QString>

#include <optional>

// One figure of a space's room: the user, another member, or a person of
// the circle (pets included).
struct RoomDweller {
    // The member's user id, the person's id, or the user's own id ("me"
    // when nobody is signed in).
    QString id;
    QString name;
    std::optional<AvatarTraits> avatar;
    std::optional<PetTraits> pet;
    bool isPet = false;
    std::optional<Mood> mood;
    std::optional<PresenceMode> mode;
    bool isSelf = false;
    // A member who is not standing in the room.
    bool away = false;

    bool operator==(const RoomDweller&) const = default;
};
