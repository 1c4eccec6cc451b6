#pragma once

#include "api/records/WireWords.h"

// How a member feels. "none" is an ordinary value, apart from an absent mood.
enum class Mood { none, good, ok, tired, low, dnd };

constexpr std::array<std::pair<Mood, const char*>, 6> wireWords(Mood)
{
    return {{{Mood::none, "none"},
             {Mood::good, "good"},
             {Mood::ok, "ok"},
             {Mood::tired, "tired"},
             {Mood::low, "low"},
             {Mood::dnd, "dnd"}}};
}
