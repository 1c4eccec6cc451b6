#pragma once

#include "api/records/WireWords.h"

// The push environment a device token belongs to.
enum class PushEnvironment { sandbox, production };

constexpr std::array<std::pair<PushEnvironment, const char*>, 2> wireWords(PushEnvironment)
{
    return {{{PushEnvironment::sandbox, "sandbox"}, {PushEnvironment::production, "production"}}};
}
