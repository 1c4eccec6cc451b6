#pragma once

#include "api/records/WireWords.h"

// The figure family of a drawn avatar.
enum class AvatarStyle { human, animal, bean };

constexpr std::array<std::pair<AvatarStyle, const char*>, 3> wireWords(AvatarStyle)
{
    return {{{AvatarStyle::human, "human"}, {AvatarStyle::animal, "animal"}, {AvatarStyle::bean, "bean"}}};
}
