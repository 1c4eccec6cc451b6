#pragma once

#include "api/records/WireWords.h"

// The animal characters of an avatar of the animal style.
enum class AvatarAnimal { fox, bear, bunny, cat };

constexpr std::array<std::pair<AvatarAnimal, const char*>, 4> wireWords(AvatarAnimal)
{
    return {{{AvatarAnimal::fox, "fox"},
             {AvatarAnimal::bear, "bear"},
             {AvatarAnimal::bunny, "bunny"},
             {AvatarAnimal::cat, "cat"}}};
}
