#pragma once

#include "api/records/AvatarTraits.h"

// The nine fields of an avatar the editor changes, without the version; it
// lives only while one edit is made.
struct AvatarDraft {
    AvatarStyle style = AvatarStyle::human;
    AvatarAge age = AvatarAge::adult;
    std::optional<AvatarHair> hair;
    std::optional<AvatarAnimal> animal;
    AvatarAccessory accessory = AvatarAccessory::none;
    QString skin;
    std::optional<QString> hairColor;
    QString top;
    std::optional<AvatarOutfit> outfit;

    explicit AvatarDraft(const AvatarTraits& traits);
    // Version 1 and the nine fields unchanged.
    AvatarTraits traits() const;
};
