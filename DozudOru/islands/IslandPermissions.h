#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// Who may change an island. An island of a user is the user's to change;
// an island of a circle belongs to the circle's owner and admins, and plain
// members may furnish it only when the circle lets them.
namespace IslandPermissions {

// The circle that owns the space: the first of `circles` with the owner's
// id when the owner is a circle.
std::optional<FamilyCircle> owningCircle(const Space& space, const QList<FamilyCircle>& circles);

// Rename and archive.
bool canManageIsland(const Space& space, const QList<FamilyCircle>& circles, const std::optional<QString>& me);
// Furnish.
bool canCustomizeIsland(const Space& space, const QList<FamilyCircle>& circles, const std::optional<QString>& me);

} // namespace IslandPermissions
