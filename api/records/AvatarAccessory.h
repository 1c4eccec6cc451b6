#pragma once

#include "api/records/WireWords.h"

// What an avatar wears; "none" is a value of its own here.
enum class AvatarAccessory { none, glasses, cap, bow };

constexpr std::array<std::pair<AvatarAccessory, const char*>, 4> wireWords(AvatarAccessory)
{
    return {{{AvatarAccessory::none, "none"},
             {AvatarAccessory::glasses, "glasses"},
             {AvatarAccessory::cap, "cap"},
             {AvatarAccessory::bow, "bow"}}};
}
