/*
 * Copies an avatar's editable fields out of its traits and back again, one by one, so a new field
 * has to be added in both directions.
 */
#include "DozudOru/avatar/AvatarDraft.h"

AvatarDraft::AvatarDraft(const AvatarTraits& traits)
    : style(traits.style), age(traits.age), hair(traits.hair), animal(traits.animal), accessory(traits.accessory),
      skin(traits.skin), hairColor(traits.hairColor), top(traits.top), outfit(traits.outfit)
{
}

AvatarTraits AvatarDraft::traits() const
{
    AvatarTraits traits;
    // The draft keeps no version, so this is written whatever the source traits held.
    traits.v = 1;
    traits.style = style;
    traits.age = age;
    traits.hair = hair;
    traits.animal = animal;
    traits.accessory = accessory;
    traits.skin = skin;
    traits.hairColor = hairColor;
    traits.top = top;
    traits.outfit = outfit;
    return traits;
}
