/*
 * Checks who may manage or furnish an island, which menu entries follow from that, and how sample
 * islands get their tint. Small builders make a space and the circle that can own it, joined by
 * the id c1. The permission cases state the rules as a table; the menu cases then pass some of the
 * same roles through the menu and compare its entries in order.
 */
#include "DozudOru/islands/IslandMenu.h"
#include "DozudOru/islands/IslandPermissions.h"
#include "DozudOru/islands/IslandsKit.h"
#include "design-system/Theme.h"

#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

namespace island_menu_test {

Space island(const QString& ownerKind, const QString& ownerId, const QString& kind = QStringLiteral("home"))
{
    Space made;
    made.id = QStringLiteral("s1");
    made.owner = {ownerKind, ownerId};
    made.kind = kind;
    return made;
}

// The ownerId, boss, is not in the member list, so ownership by ownerId and ownership by role
// (own) are tested apart.
FamilyCircle circle(std::optional<bool> membersFurnish)
{
    FamilyCircle made;
    made.id = QStringLiteral("c1");
    made.ownerId = QStringLiteral("boss");
    made.membersFurnish = membersFurnish;
    const QList<QPair<QString, CircleRole>> members{{"adm", CircleRole::admin},  {"mem", CircleRole::member},
                                                   {"kid", CircleRole::child},  {"see", CircleRole::viewer},
                                                   {"own", CircleRole::owner}};
    for (const auto& [id, role] : members) {
        FamilyCircleMember member;
        member.userId = id;
        member.role = role;
        made.members.append(member);
    }
    return made;
}

// An island owned by a user passes both checks even when no user is given. One owned by a circle
// needs that circle in the list and a known user: the owner or an admin gets both rights, while a
// plain member may at most customize.
TEST(IslandPermissions, WhoMayManageAndCustomize)
{
    struct Case {
        const char* what;
        Space space;
        QList<FamilyCircle> circles;
        std::optional<QString> me;
        bool manage, customize;
    };
    const Space ofCircle = island("circle", "c1");
    // Unset furnishing counts as off: for mem, customize is true with true, but false with both
    // false and nullopt. A child or viewer gets neither right even with furnishing on.
    const QList<Case> cases{
        {"a user's island", island("user", "someone"), {}, std::nullopt, true, true},
        {"no user", ofCircle, {circle(true)}, std::nullopt, false, false},
        {"circle missing", ofCircle, {}, QStringLiteral("adm"), false, false},
        {"owner by ownerId", ofCircle, {circle(false)}, QStringLiteral("boss"), true, true},
        {"owner role", ofCircle, {circle(false)}, QStringLiteral("own"), true, true},
        {"admin", ofCircle, {circle(false)}, QStringLiteral("adm"), true, true},
        {"member, furnishing allowed", ofCircle, {circle(true)}, QStringLiteral("mem"), false, true},
        {"member, furnishing off", ofCircle, {circle(false)}, QStringLiteral("mem"), false, false},
        {"member, furnishing unset", ofCircle, {circle(std::nullopt)}, QStringLiteral("mem"), false, false},
        {"child", ofCircle, {circle(true)}, QStringLiteral("kid"), false, false},
        {"viewer", ofCircle, {circle(true)}, QStringLiteral("see"), false, false},
        {"not a member", ofCircle, {circle(true)}, QStringLiteral("stranger"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IslandPermissions::canManageIsland(c.space, c.circles, c.me), c.manage) << c.what;
        EXPECT_EQ(IslandPermissions::canCustomizeIsland(c.space, c.circles, c.me), c.customize) << c.what;
    }
}

// Flattens a menu to object names, with a bar for a separator, so one list comparison checks
// presence, order and grouping.
QStringList names(const IslandMenu& menu)
{
    QStringList out;
    for (const MenuAction& entry : menu.entries())
        out.append(entry.separator ? QStringLiteral("|") : entry.objectName);
    return out;
}

TEST(IslandMenu, EntriesFollowThePermissions)
{
    L10n::configure(QStringLiteral("en"), {});
    QString chosen;
    IslandMenuActions all;
    all.customize = [&](const Space&) { chosen = "customize"; };
    all.rename = [&](const Space&) { chosen = "rename"; };
    all.people = [&](const FamilyCircle& c) { chosen = "people " + c.id; };
    all.archive = [&](const Space&) { chosen = "archive"; };

    // No circle owns this island, so there is no people entry although its handler is set.
    EXPECT_EQ(names(IslandMenu(island("user", "u"), {}, QStringLiteral("u"), all)),
              QStringList({"island.customize", "island.rename", "|", "island.archive"}));
    // The personal kind loses archive, and the separator before it goes too.
    EXPECT_EQ(names(IslandMenu(island("user", "u", "personal"), {}, QStringLiteral("u"), all)),
              QStringList({"island.customize", "island.rename"}));
    // The note stands in for managing a circle's island; here the circle is not in the list, so
    // nothing else is offered.
    EXPECT_EQ(names(IslandMenu(island("circle", "c1"), {}, QStringLiteral("u"), all)), QStringList({"island.note"}));
    // People depends on finding the circle, not on knowing the user.
    EXPECT_EQ(names(IslandMenu(island("circle", "c1"), {circle(true)}, std::nullopt, all)),
              QStringList({"island.people", "island.note"}));
    EXPECT_EQ(names(IslandMenu(island("circle", "c1"), {circle(true)}, QStringLiteral("mem"), all)),
              QStringList({"island.customize", "island.people", "island.note"}));
    EXPECT_EQ(names(IslandMenu(island("circle", "c1"), {circle(false)}, QStringLiteral("adm"), all)),
              QStringList({"island.customize", "island.rename", "island.people", "|", "island.archive"}));
    // Entries whose handler is empty are left out, but the note needs no handler and stays.
    EXPECT_TRUE(names(IslandMenu(island("user", "u"), {}, QStringLiteral("u"), {})).isEmpty());
    EXPECT_EQ(names(IslandMenu(island("circle", "c1"), {circle(true)}, QStringLiteral("see"), {})),
              QStringList({"island.note"}));

    // The menu is a temporary that is gone after this statement, so its entries must work without
    // it. Index 2 is people, after customize and rename.
    const QList<MenuAction> entries = IslandMenu(island("circle", "c1"), {circle(false)}, QStringLiteral("adm"), all).entries();
    entries[2].perform();
    EXPECT_EQ(chosen, "people c1");
    entries.last().perform();
    EXPECT_EQ(chosen, "archive");
    EXPECT_TRUE(entries.last().destructive);
}

}  // namespace island_menu_test

namespace islands_kit_test {

// Hundredths of the red, green and blue channels.
QList<int> rgb(const QColor& color)
{
    // Rounding hides small storage errors in a channel: 97/255 is about 0.3804 and gives 38.
    return {qRound(color.redF() * 100), qRound(color.greenF() * 100), qRound(color.blueF() * 100)};
}

TEST(IslandsKit, SampleSpaceAndTint)
{
    const std::optional<Space> hero = IslandsKit::sampleSpace("sheet-hero", "home");
    ASSERT_TRUE(hero.has_value());
    EXPECT_EQ(hero->owner.kind, "user");
    EXPECT_EQ(hero->owner.id, "sample");
    EXPECT_EQ(hero->name, "");
    EXPECT_EQ(hero->encMode, "standard");
    EXPECT_EQ(hero->memberScope, "inherit");
    EXPECT_FALSE(hero->island.has_value());
    EXPECT_EQ(rgb(IslandsKit::islandTint(hero)), QList<int>({80, 38, 17}));

    // An id containing quotes yields no space at all.
    EXPECT_FALSE(IslandsKit::sampleSpace("say \"hi\"", "home").has_value());

    const std::optional<Space> future = IslandsKit::sampleSpace("x", "spaceship");
    ASSERT_TRUE(future.has_value());
    // A kind like spaceship still builds a space and gets a usable tint.
    EXPECT_EQ(rgb(IslandsKit::islandTint(future)), QList<int>({95, 72, 29}));

    Space themed = *future;
    // The look must exist before its theme is written, since the arrow needs a filled optional.
    // The theme then decides the tint, with the kind unchanged.
    themed.island = IslandLook{};
    themed.island->theme = QStringLiteral("sea");
    EXPECT_EQ(rgb(IslandsKit::islandTint(themed)), QList<int>({18, 42, 62}));
    themed.island->theme = QStringLiteral("snow");
    EXPECT_EQ(rgb(IslandsKit::islandTint(themed)), QList<int>({35, 60, 19}));
    // With no space, the tint falls back to the theme's current primary colour.
    EXPECT_EQ(IslandsKit::islandTint(std::nullopt), Theme::primary().current());
}

}  // namespace islands_kit_test
