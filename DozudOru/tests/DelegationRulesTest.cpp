/*
 * Checks which islands a task may go to and how they are grouped by circle, on plain values
 * without a store or widgets. Small builders make the spaces and circles, and results are compared
 * as lists of ids.
 */
#include "DozudOru/sheets/DelegationRules.h"

#include <gtest/gtest.h>

namespace delegation_rules_test {

Space island(const QString& id, const QString& ownerKind, const QString& ownerId,
             const QString& encMode = QStringLiteral("shared"))
{
    Space made;
    made.id = id;
    made.owner = {ownerKind, ownerId};
    made.encMode = encMode;
    return made;
}

// The user comes second, after an active owner, so a rule that read the first member instead of
// the user's own entry would see the wrong role and fail.
FamilyCircle circle(const QString& id, CircleRole role, const QString& status = QStringLiteral("active"))
{
    FamilyCircle made;
    made.id = id;
    made.name = id;
    FamilyCircleMember me;
    me.userId = QStringLiteral("me");
    me.role = role;
    me.status = status;
    FamilyCircleMember other;
    other.userId = QStringLiteral("other");
    other.role = CircleRole::owner;
    other.status = QStringLiteral("active");
    made.members = {other, me};
    return made;
}

QStringList ids(const QList<Space>& spaces)
{
    QStringList out;
    for (const Space& space : spaces)
        out.append(space.id);
    return out;
}

TEST(DelegationRules, OnlySharedIslandsOfCirclesWhereTheUserMayChangeThings)
{
    const QList<FamilyCircle> circles{circle("family", CircleRole::member), circle("club", CircleRole::viewer),
                                      circle("invited", CircleRole::admin, "invited"), circle("kids", CircleRole::child)};
    // Dropped are own (owned by a user), f2 (private), c1 (viewer), i1 (an admin, but still
    // invited) and u1 (its circle is not in the list). Member and child both pass, which leaves
    // f1, k1 and f3 in their given order.
    const QList<Space> spaces{island("own", "user", "me"),          island("f1", "circle", "family"),
                              island("f2", "circle", "family", "private"), island("c1", "circle", "club"),
                              island("i1", "circle", "invited"),    island("u1", "circle", "unloaded"),
                              island("k1", "circle", "kids"),       island("f3", "circle", "family")};
    const QList<Space> targets = DelegationRules::targets(spaces, circles, "me");
    EXPECT_EQ(ids(targets), (QStringList{"f1", "k1", "f3"}));

    const QList<DelegationRules::Section> sections = DelegationRules::sections(targets, circles);
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections.at(0).circle.id, "family");
    // f3 joins f1 although k1 stands between them, and circles without a target get no empty
    // section.
    EXPECT_EQ(ids(sections.at(0).islands), (QStringList{"f1", "f3"}));
    EXPECT_EQ(sections.at(1).circle.id, "kids");

    EXPECT_TRUE(DelegationRules::targets(spaces, {}, "me").isEmpty()) << "no circles loaded: only New circle";
}

} // namespace delegation_rules_test
