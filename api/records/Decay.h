#pragma once

#include "api/records/WireWords.h"

// The neglect look of an item's scene object when overdue work is left
// standing.
enum class Decay { none, dust, wilt, smell, pile, fade };

constexpr std::array<std::pair<Decay, const char*>, 6> wireWords(Decay)
{
    return {{{Decay::none, "none"},
             {Decay::dust, "dust"},
             {Decay::wilt, "wilt"},
             {Decay::smell, "smell"},
             {Decay::pile, "pile"},
             {Decay::fade, "fade"}}};
}
