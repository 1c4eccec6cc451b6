/*
 * Sorts a flat list of spaces into the home screen's groups by owner kind and, for circles, by
 * owner id. The functions depend on their arguments alone and leave the input lists untouched.
 * Personal and circle groups put favourites first; shared ones keep their order.
 */
#include "DozudOru/spaces/SpacesRules.h"

#include "ZazorKit/tasks/SpaceOrder.h"

#include <QtCore/QSet>

namespace spaces_rules {

const QString userOwner = QStringLiteral("user");
const QString circleOwner = QStringLiteral("circle");

} // namespace spaces_rules

QList<Space> SpacesRules::personalSpaces(const QList<Space>& spaces)
{
    QList<Space> mine;
    for (const Space& space : spaces) {
        if (space.owner.kind == spaces_rules::userOwner)
            mine.append(space);
    }
    return SpaceOrder::favoritesFirst(mine);
}

QList<Space> SpacesRules::circleSpaces(const QList<Space>& spaces, const FamilyCircle& circle)
{
    QList<Space> ofCircle;
    for (const Space& space : spaces) {
        if (space.owner.kind == spaces_rules::circleOwner && space.owner.id == circle.id)
            ofCircle.append(space);
    }
    return SpaceOrder::favoritesFirst(ofCircle);
}

QList<Space> SpacesRules::sharedSpaces(const QList<Space>& spaces, const QList<FamilyCircle>& circles)
{
    // Holds the ids of the user's own circles. With circles a and b, a space of circle c is
    // shared; with no circles at all, every circle-owned space is.
    QSet<QString> member;
    for (const FamilyCircle& circle : circles)
        member.insert(circle.id);
    QList<Space> shared;
    for (const Space& space : spaces) {
        if (space.owner.kind == spaces_rules::circleOwner && !member.contains(space.owner.id))
            shared.append(space);
    }
    return shared;
}

bool SpacesRules::isFavorite(const Space& space)
{
    return space.favorite.value_or(false);
}

bool SpacesRules::favoriteAfterToggle(const Space& space)
{
    return !isFavorite(space);
}

bool SpacesRules::isPrivate(const Space& space)
{
    // Any other mode, an unknown or empty one included, counts as not private.
    return space.encMode == QStringLiteral("private");
}

bool SpacesRules::canArchive(const Space& space)
{
    return space.kind != QStringLiteral("personal");
}
