#include "DozudOru/avatar/AvatarDraft.h"

AvatarDraft::AvatarDraft(const AvatarTraits& spec)
    : style(spec.style), age(spec.age), hair(spec.hair), animal(spec.animal), accessory(spec.accessory),
      skin(spec.skin), hairColor(spec.hairColor), top(spec.top), outfit(spec.outfit)
{
}

AvatarTraits AvatarDraft::spec() const
{
    AvatarTraits spec;
    spec.v = 1;
    spec.style = style;
    spec.age = age;
    spec.hair = hair;
    spec.animal = animal;
    spec.accessory = accessory;
    spec.skin = skin;
    spec.hairColor = hairColor;
    spec.top = top;
    spec.outfit = outfit;
    return spec;
}
