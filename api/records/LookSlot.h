#pragma once

#include "api/records/WireWords.h"

// The two picture slots of a look. The wire word is also the slot's segment
// in the look operations' paths and the base of an uploaded picture's name.
enum class LookSlot { banner, thumb };

constexpr std::array<std::pair<LookSlot, const char*>, 2> wireWords(LookSlot)
{
    return {{{LookSlot::banner, "banner"}, {LookSlot::thumb, "thumb"}}};
}
