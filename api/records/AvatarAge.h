#pragma once

#include "api/records/WireWords.h"

// The age look of a drawn avatar.
enum class AvatarAge { adult, kid, elder };

constexpr std::array<std::pair<AvatarAge, const char*>, 3> wireWords(AvatarAge)
{
    return {{{AvatarAge::adult, "adult"}, {AvatarAge::kid, "kid"}, {AvatarAge::elder, "elder"}}};
}
