/*
 * Pairs each outfit with its JSON word; a new outfit needs its own pair and a larger array size.
 */
#pragma once

#include "api/records/WireWords.h"

// The outfits of a drawn avatar.
enum class AvatarOutfit { tee, hoodie, apron, dress };

constexpr std::array<std::pair<AvatarOutfit, const char*>, 4> wireWords(AvatarOutfit)
{
    return {{{AvatarOutfit::tee, "tee"},
             {AvatarOutfit::hoodie, "hoodie"},
             {AvatarOutfit::apron, "apron"},
             {AvatarOutfit::dress, "dress"}}};
}
