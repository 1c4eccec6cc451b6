#pragma once

#include "api/records/FamilyCircle.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Who in a circle shows their busy times, and how a member is named.
namespace BusyCircle {

// The alias (even an empty one), else the name, else the text for a member
// without a name.
QString displayName(const FamilyCircleMember& member);
// Not the personal circle, and at least two members have joined.
bool isShared(const FamilyCircle& circle);
// Active members whose sharing flag is true, in member order, without
// `except` (the signed-in user) when given.
QList<FamilyCircleMember> membersSharingBusy(const FamilyCircle& circle, const std::optional<QString>& except);
// Active members whose flag is false or absent, likewise.
QList<FamilyCircleMember> membersNotSharingBusy(const FamilyCircle& circle, const std::optional<QString>& except);
// The display names of those members, in order.
QStringList names(const QList<FamilyCircleMember>& members);
// The first member with that user id, if any.
std::optional<FamilyCircleMember> member(const FamilyCircle& circle, const std::optional<QString>& userId);

}  // namespace BusyCircle
