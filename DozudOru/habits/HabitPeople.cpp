#include "DozudOru/habits/HabitPeople.h"

namespace habit_people {

const QString dash = QStringLiteral("\u2014");

}  // namespace habit_people

QString HabitPeople::memberName(const FamilyCircleMember& member)
{
    return member.alias.value_or(member.name.value_or(habit_people::dash));
}

QString HabitPeople::ownerName(const QList<FamilyCircle>& circles, const QString& userId)
{
    for (const FamilyCircle& circle : circles) {
        for (const FamilyCircleMember& member : circle.members) {
            if (member.userId == userId)
                return memberName(member);
        }
    }
    return habit_people::dash;
}
