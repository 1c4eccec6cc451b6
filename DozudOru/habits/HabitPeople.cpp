/*
 * Picks the name shown for a circle member or an owner, with GoalText supplying the fallback.
 */
#include "DozudOru/habits/HabitPeople.h"

#include "ZazorKit/goals/GoalText.h"

QString HabitPeople::memberName(const FamilyCircleMember& member)
{
    return member.alias.value_or(member.name.value_or(GoalText::unknown));
}

QString HabitPeople::ownerName(const QList<FamilyCircle>& circles, const QString& userId)
{
    return GoalText::name(userId, circles);
}
