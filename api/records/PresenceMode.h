#pragma once

#include "api/records/WireWords.h"

// What a member is doing now. "none" is an ordinary value, apart from an absent mode.
enum class PresenceMode { none, work, gym, sleep, commute, cooking, cleaning, study, rest };

constexpr std::array<std::pair<PresenceMode, const char*>, 9> wireWords(PresenceMode)
{
    return {{{PresenceMode::none, "none"},
             {PresenceMode::work, "work"},
             {PresenceMode::gym, "gym"},
             {PresenceMode::sleep, "sleep"},
             {PresenceMode::commute, "commute"},
             {PresenceMode::cooking, "cooking"},
             {PresenceMode::cleaning, "cleaning"},
             {PresenceMode::study, "study"},
             {PresenceMode::rest, "rest"}}};
}
