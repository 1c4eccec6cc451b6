/*
 * Answers questions about a circle's members by scanning its member list, with nothing stored
 * between calls. The two sharing lists come from one filter called with opposite flags, so for the
 * same circle and `except` they never overlap and together hold every active member but the
 * excepted one.
 */
#include "DozudOru/calendar/busy/BusyCircle.h"

#include "l10n/generated/Members.h"

namespace busy_circle {

QList<FamilyCircleMember> activeMembers(const FamilyCircle& circle, const std::optional<QString>& except,
                                        bool sharing)
{
    QList<FamilyCircleMember> result;
    for (const auto& member : circle.members) {
        if (!member.isActive() || (except && member.userId == *except))
            continue;
        if (member.sharesBusy.value_or(false) == sharing)
            result.append(member);
    }
    return result;
}

}  // namespace busy_circle

QString BusyCircle::displayName(const FamilyCircleMember& member)
{
    if (member.alias)
        return *member.alias;
    if (member.name)
        return *member.name;
    return L10n::Members::unnamed();
}

bool BusyCircle::isShared(const FamilyCircle& circle)
{
    if (circle.kind == QLatin1String("solo"))
        return false;
    // Members who are not active do not count: one active and three inactive give 1, so the circle
    // is not shared.
    return std::count_if(circle.members.cbegin(), circle.members.cend(),
                         [](const FamilyCircleMember& member) { return member.isActive(); }) >= 2;
}

QList<FamilyCircleMember> BusyCircle::membersSharingBusy(const FamilyCircle& circle,
                                                         const std::optional<QString>& except)
{
    return busy_circle::activeMembers(circle, except, true);
}

QList<FamilyCircleMember> BusyCircle::membersNotSharingBusy(const FamilyCircle& circle,
                                                            const std::optional<QString>& except)
{
    return busy_circle::activeMembers(circle, except, false);
}

QStringList BusyCircle::names(const QList<FamilyCircleMember>& members)
{
    QStringList result;
    for (const auto& member : members)
        result.append(displayName(member));
    return result;
}

std::optional<FamilyCircleMember> BusyCircle::member(const FamilyCircle& circle, const std::optional<QString>& userId)
{
    // No id gives no member, so a caller without a signed-in user can pass its empty id straight
    // in.
    if (!userId)
        return std::nullopt;
    for (const auto& member : circle.members) {
        // Inactive members are found too, unlike in the sharing lists.
        if (member.userId == *userId)
            return member;
    }
    return std::nullopt;
}
