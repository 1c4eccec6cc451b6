/*
 * Decides which islands a task may move to and groups them by circle, as plain functions over
 * lists that keep no state.
 */
#include "DozudOru/sheets/DelegationRules.h"

#include <algorithm>

namespace DelegationRules {

QList<Space> targets(const QList<Space>& spaces, const QList<FamilyCircle>& circles, const QString& userId)
{
    QList<Space> result;
    for (const Space& space : spaces) {
        if (space.owner.kind != QLatin1String("circle") || space.encMode == QLatin1String("private"))
            continue;
        const auto circle = std::find_if(circles.cbegin(), circles.cend(),
                                         [&](const FamilyCircle& each) { return each.id == space.owner.id; });
        // An island whose circle is not in the list is left out, because the user's role there
        // cannot be checked.
        if (circle == circles.cend())
            continue;
        const bool mayChange = std::any_of(circle->members.cbegin(), circle->members.cend(), [&](const FamilyCircleMember& m) {
            return m.userId == userId && m.isActive() && m.role != CircleRole::viewer;
        });
        if (mayChange)
            result.append(space);
    }
    return result;
}

// With circles A, B, C and targets b1, a1, b2 the result is A with a1, then B with b1 and b2; C is
// dropped as empty.
QList<Section> sections(const QList<Space>& targets, const QList<FamilyCircle>& circles)
{
    QList<Section> result;
    for (const FamilyCircle& circle : circles) {
        Section section{circle, {}};
        for (const Space& space : targets) {
            if (space.owner.id == circle.id)
                section.islands.append(space);
        }
        if (!section.islands.isEmpty())
            result.append(section);
    }
    return result;
}

} // namespace DelegationRules
