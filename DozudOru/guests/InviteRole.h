#pragma once

#include "api/records/CircleRole.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <utility>

// The role a circle invitation gives. Its words are those of CircleRole's
// member, child and viewer; owner and admin are never offered.
enum class InviteRole { member, child, viewer };

constexpr std::array<std::pair<InviteRole, const char*>, 3> wireWords(InviteRole)
{
    return {{{InviteRole::member, "member"}, {InviteRole::child, "child"}, {InviteRole::viewer, "viewer"}}};
}

namespace InviteRoles {

QString title(InviteRole role);
QString hint(InviteRole role);
// The words for a circle role: its invitation role's title, else the raw
// word itself ("owner", "admin").
QString words(CircleRole role);

}  // namespace InviteRoles
