#pragma once

#include "api/records/WireWords.h"

// Hair styles of a drawn avatar, in the order the avatar editor offers them.
// "short" and "long" are C++ keywords, so their cases carry a leading underscore.
enum class AvatarHair { _short, bob, bun, curly, _long, ponytail, bald };

constexpr std::array<std::pair<AvatarHair, const char*>, 7> wireWords(AvatarHair)
{
    return {{{AvatarHair::_short, "short"},
             {AvatarHair::bob, "bob"},
             {AvatarHair::bun, "bun"},
             {AvatarHair::curly, "curly"},
             {AvatarHair::_long, "long"},
             {AvatarHair::ponytail, "ponytail"},
             {AvatarHair::bald, "bald"}}};
}
