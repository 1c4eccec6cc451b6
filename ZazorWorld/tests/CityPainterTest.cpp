/*
 * Paints parts of a small hand-made city with CityPainter and checks single pixels, besides asking
 * its static rules for their values. A test fills a Layout, hands a drawing lambda to CityCanvas
 * and reads colours back at picture coordinates; screen() turns a world point and its height into
 * such coordinates. The sampled spots rest on the painter's own projection and heights, so a
 * change to those moves the spots off their targets.
 */
#include "ZazorWorld/painter/CityPainter.h"

#include "design-system/ColorMix.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace city_painter_test {

using WorldCity::DayPhase;

// A picture of the city with the drawing origin at `offset`.
struct CityCanvas {
    QImage image{640, 480, QImage::Format_ARGB32_Premultiplied};
    QPointF offset{320, 60};

    CityCanvas() { image.fill(Qt::transparent); }

    // The painter lives only inside this call, so it has ended before anyone reads the image. The
    // result refers to the canvas itself: tests that start from a temporary either read a pixel in
    // the same expression or copy it into a named canvas.
    template <typename Draw> CityCanvas& draw(Draw&& draw)
    {
        QPainter painter(&image);
        painter.translate(offset);
        draw(painter);
        return *this;
    }
    // Adds the offset the painter was translated by, then rounds to the nearest pixel: picture (0,
    // 73.6) becomes (320, 133.6) and reads pixel (320, 134).
    QColor at(QPointF picture) const { return image.pixelColor((picture + offset).toPoint()); }
};

// Compares channel by channel, alpha included, so at the tolerances used here a transparent pixel
// does not pass for an opaque colour.
bool close(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// The screen point of a world point at height z.
QPointF screen(double x, double y, double z)
{
    // World (2, 2) at height -2.6 gives x = 0 and y = 32 + 41.6 = 73.6; a lower z lies further
    // down the picture.
    return {(x - y) * 14, (x + y) * 8 - z * 16};
}

// Leaves axis and tone at their defaults; a test that needs them sets them on the result.
WorldCity::Mover mover(QPointF from, QPointF to, double seconds, double delay = 0)
{
    WorldCity::Mover made;
    made.from = from;
    made.to = to;
    made.seconds = seconds;
    made.delay = delay;
    return made;
}

TEST(CityPainter, RulesOfTheLightsTheDashesAndTheMovers)
{
    EXPECT_EQ(CityPainter::headlight(DayPhase::day), QColor(0xF4, 0xEB, 0xD0));
    EXPECT_EQ(CityPainter::headlight(DayPhase::dawn), QColor(0xF4, 0xEB, 0xD0));
    EXPECT_EQ(CityPainter::headlight(DayPhase::dusk), QColor(0xFF, 0xF1, 0xB8));
    EXPECT_EQ(CityPainter::headlight(DayPhase::night), QColor(0xFF, 0xF1, 0xB8));
    EXPECT_EQ(CityPainter::poolOpacity(DayPhase::day), 0);
    EXPECT_EQ(CityPainter::poolOpacity(DayPhase::dusk), 0.35);
    EXPECT_EQ(CityPainter::poolOpacity(DayPhase::night), 0.63);

    // A road 2.3 long is too short for a dash. One 4.8 long has dashes at 0.8 and 3.2, which are
    // 2.4 apart; a third at 5.6 would lie past its end.
    EXPECT_TRUE(CityPainter::dashes({QRectF(0, 0, 2.3, 2), WorldCity::Axis::x}).isEmpty());
    const QList<double> two = CityPainter::dashes({QRectF(0, 0, 2, 4.8), WorldCity::Axis::y});
    ASSERT_EQ(two.size(), 2);
    EXPECT_DOUBLE_EQ(two.at(0), 0.8);
    EXPECT_DOUBLE_EQ(two.at(1), 3.2);

    const WorldCity::Mover lane = mover({0, 0}, {8, 0}, 10);
    // The lane is 8 long and takes 10 seconds, so 0.8 a second: time 5 gives 4, time 10 wraps to
    // 0, and -2.5 counts as 7.5, which gives 6. When still, the time is ignored and the mover
    // stands halfway, at 4.
    const struct {
        double time;
        bool still;
        double x;
    } cases[] = {{0, false, 0}, {5, false, 4}, {10, false, 0}, {-2.5, false, 6}, {3, true, 4}};
    for (const auto& c : cases)
        EXPECT_NEAR(CityPainter::position(lane, c.time, c.still).x(), c.x, 1e-9) << c.time << (c.still ? " still" : "");

    const QList<AvatarTraits>& looks = CityPainter::walkerLooks();
    ASSERT_FALSE(looks.isEmpty());
    // none_of is true of an empty list, so this check means something only after the assertion
    // above it.
    EXPECT_TRUE(std::none_of(looks.begin(), looks.end(),
                             [](const AvatarTraits& look) { return look.style == AvatarStyle::animal; }));
    const qint64 n = looks.size();
    // The index wraps round the number of looks, so n + 2 names look 2. That needs at least three
    // looks: with two, the remainder of 4 would be 0.
    EXPECT_EQ(CityPainter::walkerSymbol(n + 2), QStringLiteral("walker-2"));
    EXPECT_EQ(CityPainter::walkerSymbol(1), QStringLiteral("walker-1"));
}

TEST(CityPainter, ATreeComesBeforeALampOfTheSameDepth)
{
    WorldCity::Layout layout;
    layout.lamps = {QPointF(2, 2), QPointF(0, 1)};
    layout.trees = {{QPointF(3, 1), 1}, {QPointF(5, 5), 1}};
    // Depth is x + y: the lamps have 4 and 1, the trees 4 and 10. The sorted depths are 1, 4, 4,
    // 10, and the tie goes to the tree.
    const QList<CityPainter::Thing> things = CityPainter::sortedThings(layout);
    ASSERT_EQ(things.size(), 4);
    // std::get throws when a place holds the other kind, so these lines check the kind as well as
    // the point.
    EXPECT_EQ(std::get<QPointF>(things.at(0)), QPointF(0, 1));
    EXPECT_EQ(std::get<WorldCity::Tree>(things.at(1)).point, QPointF(3, 1));
    EXPECT_EQ(std::get<QPointF>(things.at(2)), QPointF(2, 2));
    EXPECT_EQ(std::get<WorldCity::Tree>(things.at(3)).point, QPointF(5, 5));
}

TEST(CityPainter, TheGroundHasGrassRoadsAndDashesInTheSchemeItWasGiven)
{
    WorldCity::Layout layout;
    layout.ground = QRectF(0, 0, 12, 12);
    layout.roads = {{QRectF(0, 5, 12, 2), WorldCity::Axis::x}};
    // Whatever the current appearance, the colours are those of the scheme
    // the painter was given.
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const CityCanvas canvas =
            CityCanvas().draw([&](QPainter& p) { CityPainter(DayPhase::day, scheme).ground(p, layout); });
        const QColor grass = ColorMix::mix(ZazorTokens::worldGrass().resolve(scheme),
                                           ZazorTokens::worldGrassAlt().resolve(scheme), 0.45);
        const QColor stone = ZazorTokens::worldStone().resolve(scheme);
        EXPECT_TRUE(close(canvas.at(screen(2, 2, -2.6)), grass)) << int(scheme);
        // The road's surface beside a dash, and a dash on its middle line.
        EXPECT_TRUE(close(canvas.at(screen(0.4, 5.5, -2.58)), stone)) << int(scheme);
        // 1.3 along the road falls on the first dash, while 0.4 above lies before it. The dash
        // only has to be lighter than the stone, so no exact colour is asked for.
        EXPECT_GT(canvas.at(screen(1.3, 6, -2.57)).red(), stone.red()) << int(scheme);
    }
}

TEST(CityPainter, LampsGlowOnlyAtDuskAndNight)
{
    const ColorScheme light = ColorScheme::light;
    WorldCity::Layout layout;
    layout.lamps = {QPointF(4, 4)};
    // The pool centre on the ground under the head.
    const QPointF pool((4 - 4) * 14, (4 + 4 + 0.7) * 8 + 41.6);
    // The pool works out at (0, 69.6 + 41.6) = (0, 111.2); 41.6 is the drop screen() gives for
    // height -2.6, that of the grass.
    for (const DayPhase phase : {DayPhase::dawn, DayPhase::day})
        EXPECT_EQ(CityCanvas().draw([&](QPainter& p) { CityPainter(phase, light).glow(p, layout); }).at(pool).alpha(), 0);
    const int dusk =
        CityCanvas().draw([&](QPainter& p) { CityPainter(DayPhase::dusk, light).glow(p, layout); }).at(pool).alpha();
    const int night =
        CityCanvas().draw([&](QPainter& p) { CityPainter(DayPhase::night, light).glow(p, layout); }).at(pool).alpha();
    // A pixel is not the exact centre: the pool fades a little across it.
    EXPECT_NEAR(dusk, 0.35 * 255, 10);
    // The expected alphas are about 89 at dusk and 161 at night, so a margin of 10 still tells the
    // two apart.
    EXPECT_NEAR(night, 0.63 * 255, 10);
    // The bulb sits over the lamp's head.
    const CityCanvas lit = CityCanvas().draw([&](QPainter& p) { CityPainter(DayPhase::night, light).glow(p, layout); });
    // One point, (0, 76) in the picture, is sampled twice: glow() at night leaves the bulb's
    // colour there, while lamp() by day shows the colour headlight() gives for day.
    EXPECT_TRUE(close(lit.at({0, 8 * 8 + 11.2 + 0.8}), QColor(0xFF, 0xE7, 0xB0)));
    const CityCanvas lamp = CityCanvas().draw([&](QPainter& p) { CityPainter(DayPhase::day, light).lamp(p, 4, 4); });
    EXPECT_TRUE(close(lamp.at({0, 8 * 8 + 11.2 + 0.8}), QColor(0xF4, 0xEB, 0xD0)));
}

TEST(CityPainter, CarsAndWalkersStandAtTheMiddleOfTheirLanesWhenStill)
{
    WorldCity::Layout layout;
    WorldCity::Mover car = mover({0, 6}, {10, 6}, 8);
    car.tone = 1;
    layout.cars = {car};
    WorldCity::Mover walker = mover({2, 0}, {2, 10}, 20);
    walker.tone = 3;
    walker.axis = WorldCity::Axis::y;
    layout.walkers = {walker};
    const ColorScheme light = ColorScheme::light;
    QImage figure(8, 12, QImage::Format_ARGB32_Premultiplied);
    figure.fill(QColor(0xFF, 0x00, 0xFF));
    // Figures are looked up by name, so the key has to come from walkerSymbol() with the walker's
    // own tone.
    const CityPainter::Symbols symbols{{CityPainter::walkerSymbol(3), figure}};

    // At 123.4 seconds a moving car would be 3.4 into its 8 second run, at x = 4.25, and the
    // walker at y = 1.7. Finding them at 5 shows that still overrides the clock.
    const CityCanvas still = CityCanvas().draw([&](QPainter& p) {
        CityPainter(DayPhase::day, light).movers(p, layout, 123.4, true, symbols);
    });
    // The car's roof, in its colour, over the middle of its lane.
    EXPECT_TRUE(close(still.at(screen(5, 6, -1.77) + QPointF(0, 1)), QColor(0x3E, 0x7C, 0xB1), 8));
    // The walker's figure centred over its shadow at the middle of its lane.
    const QPointF feet = screen(2, 5, 0) + QPointF(0, 40.32);
    // Reads one unit below the figure's top edge, which is 11.7 over the feet.
    EXPECT_EQ(still.at(feet + QPointF(0, -11.7 + 1)), QColor(0xFF, 0x00, 0xFF));
    EXPECT_GT(still.at(feet + QPointF(0, 1)).alpha(), 0);  // the shadow

    // Without its symbol a walker leaves only its shadow.
    const CityCanvas bare =
        CityCanvas().draw([&](QPainter& p) { CityPainter(DayPhase::day, light).movers(p, layout, 0, true); });
    EXPECT_EQ(bare.at(feet + QPointF(0, -11.7 + 1)).alpha(), 0);
    EXPECT_GT(bare.at(feet + QPointF(0, 1)).alpha(), 0);
}

}  // namespace city_painter_test
