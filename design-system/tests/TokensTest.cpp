/*
 * Pins the design tokens to their expected values: colours in each appearance, spacing, radii and
 * text styles. Colours are read by resolving a token for a given ColorScheme, so these tests never
 * touch the application's current appearance. The text style test does change shared state, the
 * application font, and puts it back at the end.
 */
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace {

QColor rgb(int r, int g, int b)
{
    return QColor::fromRgb(r, g, b);
}

TEST(Tokens, ResolveByAppearance)
{
    EXPECT_EQ(Theme::background().resolve(ColorScheme::light), rgb(251, 247, 241));
    EXPECT_EQ(Theme::background().resolve(ColorScheme::dark), rgb(21, 17, 14));
    EXPECT_EQ(ZazorTokens::primary().resolve(ColorScheme::light), QColor("#B04E2A"));
    EXPECT_EQ(ZazorTokens::primary().resolve(ColorScheme::dark), QColor("#F29A70"));
    EXPECT_EQ(ZazorTokens::infoSubtle().resolve(ColorScheme::dark), QColor("#13283B"));
    EXPECT_EQ(ZazorTokens::worldWallRose().resolve(ColorScheme::light), QColor("#F5E4E5"));
    EXPECT_EQ(ZazorTokens::Modules::finance().ink.resolve(ColorScheme::dark), QColor("#73D4AC"));
    EXPECT_EQ(ZazorTokens::Modules::garage().tint.resolve(ColorScheme::light), QColor("#E1F3FF"));
}

TEST(Tokens, AnAppearanceNeitherLightNorDarkTakesTheLightValue)
{
    // These are the light values: the background is the same colour the test above expects for the
    // light scheme.
    EXPECT_EQ(Theme::background().resolve(ColorScheme::unknown), rgb(251, 247, 241));
    EXPECT_EQ(Theme::text().resolve(ColorScheme::unknown), QColor("#2B211B"));
}

TEST(Tokens, AccentAndVividColoursAreTheSameInBothAppearances)
{
    using namespace ZazorTokens::Modules;
    EXPECT_EQ(ZazorTokens::accent().resolve(ColorScheme::light),
              ZazorTokens::accent().resolve(ColorScheme::dark));
    // The sets are returned by reference, so the list holds their addresses and copies none of
    // them. A new module has to be added here by hand to be covered.
    for (const auto* set : {&tasks(), &calendar(), &goals(), &cycle(), &wishlist(), &finance(),
                            &subscriptionsCards(), &home(), &garage(), &pets(), &aiChat(), &wiki(),
                            &access()}) {
        EXPECT_EQ(set->vivid.resolve(ColorScheme::light), set->vivid.resolve(ColorScheme::dark));
        // The counterpart to vivid: ink has to change with the appearance, so a set with one ink
        // for both fails.
        EXPECT_NE(set->ink.resolve(ColorScheme::light), set->ink.resolve(ColorScheme::dark));
    }
    EXPECT_EQ(tasks().vivid.resolve(ColorScheme::dark), QColor("#B67405"));
}

TEST(Tokens, ThemeColoursAreTheirTokens)
{
    // Addresses are compared, not colours: each Theme name must return the very same token object,
    // and a copy with equal values would fail.
    EXPECT_EQ(&Theme::primary(), &ZazorTokens::primary());
    EXPECT_EQ(&Theme::floorLight(), &ZazorTokens::worldFloor());
    EXPECT_EQ(&Theme::grassDark(), &ZazorTokens::worldGrassAlt());
    EXPECT_EQ(&Theme::wallShade(), &ZazorTokens::worldWallShade());
}

TEST(Tokens, BorderStrongSoftIsBorderStrongAtThirtyFivePercent)
{
    const QColor light = Theme::borderStrongSoft().resolve(ColorScheme::light);
    const QColor dark = Theme::borderStrongSoft().resolve(ColorScheme::dark);
    // The mask keeps the three colour channels; the opacity is checked apart, below.
    EXPECT_EQ(light.rgb() & 0xFFFFFF, rgb(148, 133, 121).rgb() & 0xFFFFFF);
    EXPECT_EQ(dark.rgb() & 0xFFFFFF, rgb(125, 113, 102).rgb() & 0xFFFFFF);
    // The tolerance allows for an opacity rounded to eight bits: 0.35 * 255 is 89.25, and 89 / 255
    // is 0.349, which is 0.001 off.
    EXPECT_NEAR(light.alphaF(), 0.35, 0.002);
    EXPECT_NEAR(dark.alphaF(), 0.35, 0.002);
}

TEST(Tokens, SpacingAndRadii)
{
    EXPECT_EQ(Theme::Radius::control, 14);
    EXPECT_EQ(Theme::Radius::card, 16);
    const double steps[] = {Theme::Space::xs, Theme::Space::s, Theme::Space::m, Theme::Space::l,
                            Theme::Space::xl};
    const double expected[] = {4, 8, 12, 16, 24};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(steps[i], expected[i]);
}

// The text styles are the application's font at their size and weight,
// and follow it when it changes.
TEST(Tokens, TextStylesFollowTheApplicationFont)
{
    struct Case {
        TypeScale::Style style;
        int size;
        QFont::Weight weight;
    };
    const Case cases[] = {
        {TypeScale::Style::body, 13, QFont::Normal},
        {TypeScale::Style::headline, 13, QFont::Bold},
        {TypeScale::Style::caption2, 10, QFont::Medium},
    };
    // The application font is shared by the whole process, so it is kept here and restored below.
    // The checks in between are EXPECTs, which let the test run on to that point after a failure.
    const QFont original = QGuiApplication::font();
    // Two families, so that a font kept from the first round shows up as wrong in the second.
    // Neither has to be installed, as family() returns the name asked for.
    for (const QString& family : {QStringLiteral("Zazor Test Serif"), QStringLiteral("Zazor Test Mono")}) {
        QFont application = original;
        application.setFamily(family);
        QGuiApplication::setFont(application);
        for (const Case& c : cases) {
            const QFont font = TypeScale::font(c.style);
            EXPECT_EQ(font.family(), family);
            EXPECT_EQ(font.pixelSize(), c.size);
            EXPECT_EQ(font.weight(), c.weight);
            // Asked for again after each change of font: the kept font and its metrics must both
            // belong to the new family.
            const TypeScale::Measured measured = TypeScale::measured(c.style);
            EXPECT_EQ(measured.font, font) << "the kept font follows the application font";
            EXPECT_EQ(measured.metrics.height(), QFontMetrics(font).height());
        }
    }
    QGuiApplication::setFont(original);
    // Going back is a change like the others, and the kept font has to follow it too.
    EXPECT_EQ(TypeScale::font(TypeScale::Style::body).family(), original.family());
    EXPECT_EQ(TypeScale::measured(TypeScale::Style::body).font.family(), original.family());
}

} // namespace
