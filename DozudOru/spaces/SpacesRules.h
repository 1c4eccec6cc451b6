#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QtCore/QList>

// How the spaces home screen groups the user's spaces. A space whose owner
// is neither a user nor a circle falls in no group.
namespace SpacesRules {

// Spaces owned by a user (the owner's id is not compared), favourites first.
QList<Space> personalSpaces(const QList<Space>& spaces);
// Spaces of one circle, favourites first.
QList<Space> circleSpaces(const QList<Space>& spaces, const FamilyCircle& circle);
// Spaces of circles the user is not a member of, in the given order.
QList<Space> sharedSpaces(const QList<Space>& spaces, const QList<FamilyCircle>& circles);

// The favourite a toggle sends: an absent mark counts as not a favourite.
bool favoriteAfterToggle(const Space& space);
bool isFavorite(const Space& space);
bool isPrivate(const Space& space);
// Every space but the personal one can be archived.
bool canArchive(const Space& space);

} // namespace SpacesRules
