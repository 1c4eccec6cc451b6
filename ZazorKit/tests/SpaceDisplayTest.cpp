/*
 * Checks how a space is shown and ordered, and the tables of presence modes and moods. Icon rules
 * work on visible characters rather than UTF-16 units, so the samples include emoji built from
 * several code points. Display names depend on the language last set through L10n::configure, so
 * each group of name checks sets it first. The ordering and presence checks need no such setup.
 */
#include "ZazorKit/tasks/Presence.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "ZazorKit/tasks/SpaceIcon.h"
#include "ZazorKit/tasks/SpaceOrder.h"
#include "l10n/tests/L10nStateGuard.h"

#include <gtest/gtest.h>

namespace space_display_tests {

// The name doubles as the id, so spaces with different names in one test also have different ids.
// An omitted favorite stays unset, which is distinct from false.
Space space(const char* name, const char* ownerKind = "user", std::optional<QString> icon = std::nullopt,
            std::optional<bool> favorite = std::nullopt)
{
    Space result;
    result.id = QString::fromUtf8(name);
    result.name = QString::fromUtf8(name);
    result.owner = {QString::fromLatin1(ownerKind), QStringLiteral("o1")};
    result.icon = icon;
    result.favorite = favorite;
    return result;
}

// Four emoji held together by three joiners: 11 UTF-16 units but one visible character. Cutting at
// a QChar or at a code point would break it apart.
const QString family = QString::fromUtf8("👨‍👩‍👧‍👦");
const QString leaf = QString::fromUtf8("🌿");

TEST(SpaceIconTest, OneCharacterIcons)
{
    // Whitespace is trimmed first and the first visible character is kept, so "ab" gives "a" and
    // blank text gives no icon.
    EXPECT_EQ(SpaceIcon::normalized(""), std::nullopt);
    EXPECT_EQ(SpaceIcon::normalized(" \n\t "), std::nullopt);
    EXPECT_EQ(SpaceIcon::normalized(" x "), "x");
    EXPECT_EQ(SpaceIcon::normalized("ab"), "a");
    EXPECT_EQ(SpaceIcon::normalized(" " + leaf + leaf + " "), leaf);
    EXPECT_EQ(SpaceIcon::normalized(family + leaf), family);
    EXPECT_TRUE(SpaceIcon::isValid(family));
    // Surrounding whitespace does not make an icon invalid, and a flag counts as one character
    // although it is a pair of code points.
    EXPECT_TRUE(SpaceIcon::isValid(QString::fromUtf8(" 🇰🇿\n")));
    EXPECT_FALSE(SpaceIcon::isValid(leaf + leaf));
    EXPECT_FALSE(SpaceIcon::isValid(""));
    EXPECT_FALSE(SpaceIcon::isValid("ab"));
}

class SpaceDisplayTest : public L10nStateGuard
{
};

TEST_F(SpaceDisplayTest, IconsAndNames)
{
    // A valid icon comes back as stored, leading space included. An invalid one is dropped rather
    // than shortened: "ab" shows nothing here, though normalized would make it "a".
    EXPECT_EQ(SpaceDisplay::displayIcon(space("a", "user", " " + leaf)), " " + leaf);
    EXPECT_EQ(SpaceDisplay::displayIcon(space("a", "user", QStringLiteral("ab"))), std::nullopt);
    EXPECT_EQ(SpaceDisplay::displayIcon(space("a")), std::nullopt);

    L10n::configure(QStringLiteral("en"), {});
    // A default name in one language is shown in the current one, but only for a space owned by a
    // user and only on an exact match, case included. The circle on the third line passes because
    // its own name is already "Personal".
    EXPECT_EQ(SpaceDisplay::displayName(space("Личное")), "Personal");
    EXPECT_EQ(SpaceDisplay::displayName(space("Жеке")), "Personal");
    EXPECT_EQ(SpaceDisplay::displayName(space("Personal", "circle")), "Personal");
    EXPECT_EQ(SpaceDisplay::displayName(space("personal")), "personal");
    L10n::configure(QStringLiteral("kk"), {});
    EXPECT_EQ(SpaceDisplay::displayName(space("Personal")), QString::fromUtf8("Жеке"));
    // Owned by a circle, the same default name is left as written.
    EXPECT_EQ(SpaceDisplay::displayName(space("Личное", "circle")), QString::fromUtf8("Личное"));
    EXPECT_EQ(SpaceDisplay::displayName(space("Дача")), QString::fromUtf8("Дача"));
}

TEST(SpaceOrderTest, FavouritesFirst)
{
    // The sort has to be stable: B stays before D and A before C. C has no favorite value and
    // ranks with A, whose value is false.
    const QList<Space> ordered = SpaceOrder::favoritesFirst(
        {space("A", "user", {}, false), space("B", "user", {}, true), space("C"), space("D", "user", {}, true)});
    QStringList names;
    for (const Space& s : ordered)
        names.append(s.name);
    EXPECT_EQ(names, QStringList({"B", "D", "A", "C"}));
}

TEST(PresenceTest, ModesMoodsAndHome)
{
    EXPECT_EQ(Presence::modes().size(), 8);
    EXPECT_FALSE(Presence::modes().contains(PresenceMode::none));
    EXPECT_EQ(Presence::moods(), QList<Mood>({Mood::good, Mood::ok, Mood::tired, Mood::low, Mood::dnd}));
    for (PresenceMode mode : allCases<PresenceMode>()) {
        // The modes that count as being at home. A mode added to the enum is expected to be away
        // until it is listed here.
        const bool home = mode == PresenceMode::none || mode == PresenceMode::sleep
                          || mode == PresenceMode::cooking || mode == PresenceMode::cleaning
                          || mode == PresenceMode::rest;
        EXPECT_EQ(Presence::isAtHome(mode), home) << qPrintable(toRaw(mode));
    }
    EXPECT_EQ(Presence::emoji(PresenceMode::none), "");
    EXPECT_EQ(Presence::emoji(Mood::none), "");
    // Code points are compared because the variation selector 0xFE0F and the joiner 0x200D are
    // invisible in a string literal and easily lost in an edit.
    EXPECT_EQ(Presence::emoji(PresenceMode::gym).toUcs4(), QList<uint>({0x1F3CB, 0xFE0F}));
    EXPECT_EQ(Presence::emoji(Mood::tired).toUcs4(), QList<uint>({0x1F62E, 0x200D, 0x1F4A8}));
    EXPECT_EQ(Presence::emoji(PresenceMode::rest).toUcs4(), QList<uint>({0x2615}));
}

} // namespace space_display_tests
