/*
 * Decides from an island's owner, the known circles and the user's id who may manage the island
 * and who may furnish it. canCustomizeIsland() starts from canManageIsland(), so whoever may
 * manage may also furnish. On a circle's island, an unknown user or a circle missing from the list
 * gives no rights.
 */
#include "DozudOru/islands/IslandPermissions.h"

namespace island_permissions {

const QString circleOwner = QStringLiteral("circle");

// The pointer leads into circle.members, so the circle must outlive it; it is null when the user
// is not a member.
const FamilyCircleMember* memberOf(const FamilyCircle& circle, const QString& userId)
{
    for (const FamilyCircleMember& member : circle.members) {
        if (member.userId == userId)
            return &member;
    }
    return nullptr;
}

} // namespace island_permissions

std::optional<FamilyCircle> IslandPermissions::owningCircle(const Space& space, const QList<FamilyCircle>& circles)
{
    if (space.owner.kind != island_permissions::circleOwner)
        return std::nullopt;
    for (const FamilyCircle& circle : circles) {
        if (circle.id == space.owner.id)
            return circle;
    }
    return std::nullopt;
}

bool IslandPermissions::canManageIsland(const Space& space, const QList<FamilyCircle>& circles,
                                        const std::optional<QString>& me)
{
    // An island not owned by a circle passes here even when me is empty.
    if (space.owner.kind != island_permissions::circleOwner)
        return true;
    if (!me)
        return false;
    const std::optional<FamilyCircle> circle = owningCircle(space, circles);
    if (!circle)
        return false;
    // The owner is matched by id first, so needs no entry in members.
    if (circle->ownerId == *me)
        return true;
    const FamilyCircleMember* member = island_permissions::memberOf(*circle, *me);
    return member && (member->role == CircleRole::owner || member->role == CircleRole::admin);
}

bool IslandPermissions::canCustomizeIsland(const Space& space, const QList<FamilyCircle>& circles,
                                           const std::optional<QString>& me)
{
    if (canManageIsland(space, circles, me))
        return true;
    if (space.owner.kind != island_permissions::circleOwner || !me)
        return false;
    const std::optional<FamilyCircle> circle = owningCircle(space, circles);
    // An unset membersFurnish counts as no.
    if (!circle || !circle->membersFurnish.value_or(false))
        return false;
    const FamilyCircleMember* member = island_permissions::memberOf(*circle, *me);
    // Children and viewers never furnish, even where members may.
    return member && member->role == CircleRole::member;
}
