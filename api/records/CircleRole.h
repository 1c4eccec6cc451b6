#pragma once

#include "api/records/WireWords.h"

// A member's role in a circle. It has no rank: code that means owner-or-admin names both.
enum class CircleRole { owner, admin, member, child, viewer };

constexpr std::array<std::pair<CircleRole, const char*>, 5> wireWords(CircleRole)
{
    return {{{CircleRole::owner, "owner"},
             {CircleRole::admin, "admin"},
             {CircleRole::member, "member"},
             {CircleRole::child, "child"},
             {CircleRole::viewer, "viewer"}}};
}
