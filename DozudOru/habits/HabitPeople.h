#pragma once

#include "api/records/FamilyCircle.h"

#include <QtCore/QList>
#include <QtCore/QString>

// How the habits screens name people of the user's circles: by alias, else
// by name, else by a dash; an owner found in no circle reads as a dash too.
namespace HabitPeople {

QString memberName(const FamilyCircleMember& member);
// The first member with `userId` in the circles, in their order.
QString ownerName(const QList<FamilyCircle>& circles, const QString& userId);

}  // namespace HabitPeople
