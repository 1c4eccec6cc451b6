#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/AvatarFigure.h"
#include "ZazorKit/figures/AvatarProps.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/figures/PetFigure.h"
#include "ZazorKit/figures/VovuvadoFigure.h"
#include "ZazorKit/tests/FigureTestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>


namespace figures_test {

using figure_test::drawn;
using figure_test::pet;

QImage avatarImage(const AvatarFigure& figure, QSize size = {120, 160}, double t = 0, bool still = true)
{
    return drawn(size, [&](QPainter& p) { figure.paint(p, size, t, still); });
}

QImage petImage(const PetFigure& figure, QSize size)
{
    return drawn(size, [&](QPainter& p) { figure.paint(p, size); });
}

// The colour at a pixel, opaque pixels only compared by their colour.
QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

bool anyPainted(const QImage& image, QRect rows)
{
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
        }
    }
    return false;
}

AvatarTraits person(AvatarStyle style, AvatarAge age = AvatarAge::adult)
{
    AvatarTraits traits = Avatar::standard();
    traits.style = style;
    traits.age = age;
    return traits;
}


}  // namespace figures_test

using namespace figures_test;

TEST(AvatarFigure, DrawsTheNormalisedAvatarAtItsMeasures)
{
    // At 120 × 160 one design unit is one pixel, the figure moved by (10, 10).
    const QImage adult = avatarImage(AvatarFigure(person(AvatarStyle::human)));
    EXPECT_TRUE(near(at(adult, 60, 64), avatarHex(u"#F6D3B5")));  // the face, between eyes and mouth
    EXPECT_TRUE(near(at(adult, 60, 36), avatarHex(u"#5A3A2A")));  // the hair cap above the forehead

    AvatarTraits elder = person(AvatarStyle::human, AvatarAge::elder);
    elder.hairColor = QStringLiteral("#2B211B");
    EXPECT_TRUE(near(at(avatarImage(AvatarFigure(elder)), 60, 36), avatarHex(u"#C9C2BA")));

    // An animal drops the hair it was given: nothing above its head.
    AvatarTraits fox = person(AvatarStyle::animal);
    fox.hair = AvatarHair::bun;
    const QImage animal = avatarImage(AvatarFigure(fox));
    EXPECT_EQ(at(animal, 60, 36).alpha(), 0);
    EXPECT_TRUE(near(at(animal, 60, 50), avatarHex(u"#D9774A")));  // fur above the muzzle

    // A kid stands lower: its head centre is 22 units further down.
    const QImage kid = avatarImage(AvatarFigure(person(AvatarStyle::human, AvatarAge::kid)));
    EXPECT_EQ(at(kid, 60, 40).alpha(), 0);
    EXPECT_TRUE(near(at(kid, 60, 86), avatarHex(u"#F6D3B5")));
}

TEST(AvatarFigure, OutfitNeverAndBeanMoodNeverChangeTheDrawing)
{
    AvatarTraits tee = person(AvatarStyle::human);
    tee.outfit = AvatarOutfit::tee;
    EXPECT_EQ(avatarImage(AvatarFigure(tee)), avatarImage(AvatarFigure(person(AvatarStyle::human))));

    const AvatarTraits bean = person(AvatarStyle::bean);
    EXPECT_EQ(avatarImage(AvatarFigure(bean, Mood::good)), avatarImage(AvatarFigure(bean, Mood::low)));

    // On a human a good mood deepens the blush, and the face changes.
    const QImage neutral = avatarImage(AvatarFigure(person(AvatarStyle::human), Mood::none));
    const QImage good = avatarImage(AvatarFigure(person(AvatarStyle::human), Mood::good));
    EXPECT_NE(at(neutral, 47, 71), at(good, 47, 71));
}

TEST(AvatarFigure, FitsItsBoxIntoAnyCanvasCentred)
{
    // 60 × 160: scale 0.5, no horizontal offset, 40 down.
    const QImage narrow = avatarImage(AvatarFigure(person(AvatarStyle::human)), {60, 160});
    EXPECT_FALSE(anyPainted(narrow, QRect(0, 0, 60, 40)));
    EXPECT_GT(at(narrow, 30, 118).alpha(), 0);  // the ground shadow
    EXPECT_FALSE(anyPainted(narrow, QRect(0, 121, 60, 39)));
}

TEST(AvatarProps, StillPropsRestAndMovingOnesFollowTheirTiming)
{
    const AvatarProps::Frame still{0, true, false, Qt::black, Qt::yellow};
    const auto moving = [](double t) { return AvatarProps::Frame{t, false, false, Qt::black, Qt::yellow}; };
    EXPECT_EQ(AvatarProps::letter(still, 0.9).opacity, 0.8);
    EXPECT_NEAR(AvatarProps::letter(moving(0.95), 0).b, 0.365, 0.001);
    EXPECT_NEAR(AvatarProps::letter(moving(0.95), 0).opacity, 0.913, 0.001);
    EXPECT_NEAR(AvatarProps::letter(moving(0.95), 0.9).opacity, 0.048, 0.001);
    EXPECT_NEAR(AvatarProps::steam(moving(1.1)).g, -3, 1e-9);
    EXPECT_NEAR(AvatarProps::steam(moving(1.1)).opacity, 0.8, 1e-9);
    EXPECT_NEAR(AvatarProps::steam(moving(0)).opacity, 0, 1e-9);
    EXPECT_NEAR(AvatarProps::swing(moving(0.7)), 10, 1e-9);
    EXPECT_NEAR(AvatarProps::swing(moving(0)), -10, 1e-9);
    EXPECT_EQ(AvatarProps::swing(still), 0);

    // The laptop's screen is fully lit when still and dims in the second
    // half of each 1.6 s blink.
    const AvatarFigure working(person(AvatarStyle::human), std::nullopt, PresenceMode::work);
    EXPECT_TRUE(working.hasProp());
    EXPECT_FALSE(AvatarFigure(person(AvatarStyle::human), std::nullopt, PresenceMode::none).hasProp());
    const QColor lit = at(avatarImage(working), 60, 137);
    EXPECT_TRUE(near(lit, avatarHex(u"#8CC0F0")));
    EXPECT_EQ(at(avatarImage(working, {120, 160}, 0.5, false), 60, 137), lit);
    EXPECT_NE(at(avatarImage(working, {120, 160}, 1.0, false), 60, 137), lit);
}

TEST(PetFigure, FramesTheFullFigureOnItsShadowAndThePortraitWithout)
{
    // Full framing at 216 × 168: scale 2, the shadow centred at (104, 148).
    const PetFigure standard(std::nullopt);
    EXPECT_EQ(standard.pet(), Pet::standard());
    const QImage full = petImage(standard, {216, 168});
    EXPECT_NEAR(at(full, 104, 148).alpha(), 31, 2);
    EXPECT_EQ(at(full, 104, 160).alpha(), 0);
    EXPECT_TRUE(near(at(full, 88, 104), avatarHex(u"#8A7B6E")));  // the body's centre

    // The portrait shows no shadow but shows what rises above the frame.
    const QImage portrait = petImage(PetFigure(pet("bird", "crested"), true), {200, 180});
    EXPECT_EQ(at(portrait, 96, 164).alpha(), 0);
    EXPECT_TRUE(anyPainted(portrait, QRect(0, 0, 200, 15)));
    EXPECT_FALSE(anyPainted(petImage(PetFigure(pet("bird", "parrot"), true), {200, 180}), QRect(0, 0, 200, 15)));

    // Letter-boxed in a tall space, the full framing's canvas starts 40 down
    // (scale 1): the crest above its top edge is cut there.
    const QImage tall = petImage(PetFigure(pet("bird", "crested")), {108, 164});
    EXPECT_FALSE(anyPainted(tall, QRect(0, 0, 108, 40)));
    EXPECT_TRUE(anyPainted(tall, QRect(0, 40, 108, 6)));
}

TEST(PetFigure, PatternsAndAccessoriesFollowTheKind)
{
    const QSize size{108, 84};
    const auto image = [&](const PetTraits& traits) { return petImage(PetFigure(traits), size); };
    // Turtles and snakes paint neither; a lizard paints the pattern but no bow.
    for (const char* build : {"turtle", "snake"}) {
        SCOPED_TRACE(build);
        EXPECT_EQ(image(pet("reptile", build, "#6E7A6A", "stripes", "bow")), image(pet("reptile", build, "#6E7A6A")));
    }
    const PetTraits stripedLizard = pet("reptile", "lizard", "#6E7A6A", "stripes", "bow");
    EXPECT_NE(image(stripedLizard), image(pet("reptile", "lizard", "#6E7A6A")));
    EXPECT_EQ(image(stripedLizard), image(pet("reptile", "lizard", "#6E7A6A", "stripes")));

    // A pig stays pink whatever its coat; its patches take the coat.
    const QImage pig = image(pet("farm", "pig", "#2B211B", "patches"));
    EXPECT_TRUE(near(at(pig, 55, 45), avatarHex(u"#E8B9B0")));
    EXPECT_FALSE(near(at(pig, 32, 45), avatarHex(u"#E8B9B0")));

    // A cow's accessory hangs at (70, 48): a collar's red shows there.
    EXPECT_TRUE(near(at(image(pet("farm", "cow", "#E8E2D9", "plain", "collar")), 70, 50), avatarHex(u"#B04E2A")));
}

TEST(VovuvadoFigure, BobsAndBlinksAndGlowsWhenLit)
{
    EXPECT_NEAR(VovuvadoFigure::bob(0.8, false), 1.6, 1e-9);
    EXPECT_NEAR(VovuvadoFigure::bob(3.2 + 0.8, false), 1.6, 1e-9);
    EXPECT_EQ(VovuvadoFigure::bob(0.8, true), 0);
    EXPECT_TRUE(VovuvadoFigure::eyesClosed(4.2 * 3 + 0.1, false));
    EXPECT_FALSE(VovuvadoFigure::eyesClosed(4.2 * 3 + 0.15, false));
    EXPECT_FALSE(VovuvadoFigure::eyesClosed(0, true));

    const QSize size{150, 156};
    const auto image = [&](bool lit, double t, bool still) {
        return drawn(size, [&](QPainter& p) { VovuvadoFigure(lit).paint(p, size, t, still); });
    };
    const QImage dark = image(false, 0, true);
    const QImage glowing = image(true, 0, true);
    EXPECT_EQ(at(dark, 139, 100).alpha(), 0);
    EXPECT_GT(at(glowing, 139, 100).alpha(), 0);
    EXPECT_TRUE(near(at(dark, 121, 100), avatarHex(u"#F2B84B")));
    EXPECT_TRUE(near(at(glowing, 121, 100), avatarHex(u"#FFE7A0")));
    // Risen by 1.6 the body moves; the feet stay.
    const QImage risen = image(false, 0.8, false);
    EXPECT_NE(risen, dark);
    EXPECT_EQ(at(risen, 46, 142), at(dark, 46, 142));
}
