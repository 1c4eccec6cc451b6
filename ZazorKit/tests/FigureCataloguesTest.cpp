/*
 * Checks how avatar, pet and look data that may be incomplete or unknown is turned into values the
 * catalogues hold. Avatars and pets go through normalized, which replaces a field that does not
 * fit and leaves the others; a change of pet kind goes through ofKind, which also picks a new
 * build. The look tests follow the order in which a preset is chosen and which image slot stands
 * in for another.
 */
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/LookPreset.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/tests/FigureTestSupport.h"

#include <gtest/gtest.h>

namespace figure_catalogues_test {

using figure_test::pet;

// Version 0 is what normalized must turn into 1; age, accessory, top and outfit are the same in
// each row and must come through unchanged.
AvatarTraits avatar(AvatarStyle style, std::optional<AvatarHair> hair, std::optional<AvatarAnimal> animal,
                    const char* skin, std::optional<QString> hairColor)
{
    return {0, style, AvatarAge::adult, hair, animal, AvatarAccessory::cap, QString::fromLatin1(skin), hairColor,
            QStringLiteral("#123456"), AvatarOutfit::dress};
}


}  // namespace figure_catalogues_test

using namespace figure_catalogues_test;

TEST(AvatarCatalogue, NormalisingMakesEveryStyleConsistentAndKeepsTheRest)
{
    using H = AvatarHair;
    using N = AvatarAnimal;
    using S = AvatarStyle;
    struct Case {
        const char* name;
        AvatarTraits given;
        AvatarTraits expected;
    };
    // Hair and animal exclude each other by style. In the first row the animal gives up its bun,
    // gets a fox for want of a kind, and #F6D3B5, a skin and not a fur, becomes #D9774A. A bean
    // goes the other way: the bear is dropped, and missing hair becomes _short in #2B211B, while
    // bald counts as a choice and is kept.
    const Case cases[] = {
        {"an animal loses hair and becomes a fox on fur",
         avatar(S::animal, H::bun, std::nullopt, "#F6D3B5", QStringLiteral("#5A3A2A")),
         avatar(S::animal, std::nullopt, N::fox, "#D9774A", std::nullopt)},
        {"an animal keeps its kind and fur", avatar(S::animal, std::nullopt, N::cat, "#8A7B6E", std::nullopt),
         avatar(S::animal, std::nullopt, N::cat, "#8A7B6E", std::nullopt)},
        {"skin compares as exact text", avatar(S::human, H::bob, std::nullopt, "#f6d3b5", QStringLiteral("#5A3A2A")),
         avatar(S::human, H::bob, std::nullopt, "#F6D3B5", QStringLiteral("#5A3A2A"))},
        {"a bean gets short dark hair and loses its animal",
         avatar(S::bean, std::nullopt, N::bear, "#7A4E34", std::nullopt),
         avatar(S::bean, H::_short, std::nullopt, "#7A4E34", QStringLiteral("#2B211B"))},
        {"a bald bean stays bald, an odd hair colour stays",
         avatar(S::bean, H::bald, std::nullopt, "#EBBE98", QStringLiteral("#00FF00")),
         avatar(S::bean, H::bald, std::nullopt, "#EBBE98", QStringLiteral("#00FF00"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarTraits expected = c.expected;
        expected.v = 1;
        const AvatarTraits once = Avatar::normalized(c.given);
        EXPECT_EQ(once, expected);
        // A second pass must change nothing, or data would drift each time it is normalised.
        EXPECT_EQ(Avatar::normalized(once), once);
    }
}

TEST(AvatarCatalogue, PresetsAndRandomAvatarsStayInTheCatalogue)
{
    const QList<AvatarTraits> beans = Avatar::presets(AvatarStyle::bean);
    ASSERT_EQ(beans.size(), 4);
    // The position counts: the bean presets start at index 8 of the full list.
    EXPECT_EQ(beans.first(), Avatar::presets().at(8));
    EXPECT_EQ(beans.last().hair, AvatarHair::bald);
    EXPECT_EQ(Avatar::standard(), Avatar::presets().first());
    EXPECT_EQ(Avatar::standard().outfit, AvatarOutfit::apron);
    for (const AvatarTraits& preset : Avatar::presets())
        EXPECT_EQ(Avatar::normalized(preset), preset);

    // The draws are random, so 40 rounds make a bad value likely to show but do not prove there is
    // none.
    for (int i = 0; i < 40; ++i) {
        const AvatarTraits animal = Avatar::random(AvatarStyle::animal);
        EXPECT_FALSE(animal.hair || animal.hairColor);
        EXPECT_TRUE(animal.animal && animal.outfit);
        EXPECT_TRUE(Avatar::furColors().contains(animal.skin));
        const AvatarTraits human = Avatar::random(AvatarStyle::human);
        EXPECT_TRUE(Avatar::skinColors().contains(human.skin) && Avatar::topColors().contains(human.top));
        EXPECT_TRUE(human.hair && !human.animal);
    }
}

TEST(PetCatalogue, EachFieldFallsBackOnItsOwn)
{
    struct Case {
        const char* name;
        std::optional<PetTraits> given;
        PetTraits expected;
    };
    // The kind is settled first, and the build is then judged against it: "hamster" becomes cat,
    // so "fold" stays as a cat's build but "perky", a dog's, turns into "plain". Coat, pattern and
    // accessory are checked one by one, so #FFFFFF falls back to #8A7B6E while the rabbit keeps
    // its dwarf build, stripes and bow.
    const Case cases[] = {
        {"no look at all", std::nullopt, Pet::standard()},
        {"only the version changes", pet("dog", "shaggy", "#2B211B", "bib", "bandana", 7),
         pet("dog", "shaggy", "#2B211B", "bib", "bandana")},
        {"a build of the default kind is kept", pet("hamster", "fold"), pet("cat", "fold")},
        {"a build of another kind is not", pet("hamster", "perky"), pet("cat", "plain")},
        {"letter case counts", pet("Cat", "plain", "#8a7b6e"), pet("cat", "plain", "#8A7B6E")},
        {"a build of another kind gives the kind's first", pet("dog", "lop", "#F2DDC2", "patches", "collar"),
         pet("dog", "perky", "#F2DDC2", "patches", "collar")},
        {"an unknown coat alone falls back", pet("rabbit", "dwarf", "#FFFFFF", "stripes", "bow"),
         pet("rabbit", "dwarf", "#8A7B6E", "stripes", "bow")},
        {"unknown pattern and accessory", pet("farm", "pig", "#4A3F38", "spots", "hat"),
         pet("farm", "pig", "#4A3F38", "plain", "none")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pet::normalized(c.given), c.expected);
    }
}

TEST(PetCatalogue, ChangingTheKindKeepsTheLookButNotTheBuild)
{
    EXPECT_EQ(Pet::ofKind("farm", pet("cat", "slim", "#2B211B", "stripes", "collar")),
              pet("farm", "cow", "#2B211B", "stripes", "collar"));
    // Even when the kind stays rabbit, the build is reset, from dwarf to upright.
    EXPECT_EQ(Pet::ofKind("rabbit", pet("rabbit", "dwarf")).build, QStringLiteral("upright"));
    // An unknown kind gives a cat, and the coat chosen for the dog is kept.
    EXPECT_EQ(Pet::ofKind("dragon", pet("dog", "low", "#C9A67C")), pet("cat", "plain", "#C9A67C"));
    EXPECT_EQ(Pet::ofKind("dragon", std::nullopt), Pet::standard());
    for (const QString& kind : Pet::kinds())
        EXPECT_EQ(Pet::ofKind(kind, std::nullopt).build, Pet::builds().value(kind).first());
}

TEST(LookPresets, TheLooksOwnPresetWinsThenTheSpaceKindThenSunset)
{
    const auto look = [](std::optional<QString> preset, bool banner, bool thumb) {
        Look made;
        made.preset = std::move(preset);
        if (banner)
            made.banner = LookImage{QStringLiteral("b")};
        if (thumb)
            made.thumb = LookImage{QStringLiteral("t")};
        return made;
    };
    EXPECT_EQ(LookPresets::resolve(look("night", false, false), QStringLiteral("dacha")), LookPreset::night);
    // Names match by exact case: "Night" is unknown, so the space kind dacha decides and gives
    // garden.
    EXPECT_EQ(LookPresets::resolve(look("Night", false, false), QStringLiteral("dacha")), LookPreset::garden);
    EXPECT_EQ(LookPresets::resolve(std::nullopt, QStringLiteral("public")), LookPreset::meadow);
    EXPECT_EQ(LookPresets::resolve(std::nullopt, QStringLiteral("garage")), LookPreset::sunset);
    EXPECT_EQ(LookPresets::resolve(std::nullopt, std::nullopt), LookPreset::sunset);

    // A thumb without its own image borrows the banner's, but a banner does not borrow the
    // thumb's; with neither image there is no slot.
    EXPECT_EQ(LookPresets::imageSlot(LookSlot::thumb, look(std::nullopt, true, false)), LookSlot::banner);
    EXPECT_EQ(LookPresets::imageSlot(LookSlot::thumb, look(std::nullopt, true, true)), LookSlot::thumb);
    EXPECT_EQ(LookPresets::imageSlot(LookSlot::banner, look(std::nullopt, false, true)), std::nullopt);
    EXPECT_EQ(LookPresets::imageSlot(LookSlot::banner, look("dawn", false, false)), std::nullopt);
    EXPECT_EQ(LookPresets::imageSlot(LookSlot::thumb, std::nullopt), std::nullopt);
}
