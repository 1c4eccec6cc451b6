/*
 * Renders small interiors and single effects into rasters and compares chosen pixels. The engine
 * tests build an atlas from the test manifest and draw a State at a given time; the effect tests
 * call InteriorEffects directly on an empty raster, so a painted pixel belongs to the effect. An
 * engine carries its steam from one frame to the next, so which engine draws a frame matters as
 * much as the time.
 */
#include "WorldTestAtlas.h"

#include "ZazorWorld/interior/InteriorEffects.h"
#include "ZazorWorld/interior/InteriorEngine.h"

using world_test::atlasOf;
using world_test::colorAt;
using world_test::manifest;
using Color = PixelRaster::Color;

namespace {

// The painted pixels of a raster as "x,y".
QStringList paintedPoints(const PixelRaster& raster)
{
    // Filled row by row from the top, left to right; comparisons with a whole list depend on this
    // order.
    QStringList points;
    for (qint64 y = 0; y < raster.height(); ++y) {
        for (qint64 x = 0; x < raster.width(); ++x) {
            if (world_test::alphaAt(raster, x, y) != 0)
                points.append(QStringLiteral("%1,%2").arg(x).arg(y));
        }
    }
    return points;
}

QJsonObject withHouseFx(const QJsonArray& fx)
{
    QJsonObject json = manifest();
    // toObject() returns copies, so the changed cottage is put back into houses, houses into
    // interiors and interiors into the root. Without one of these steps the effects would be lost.
    QJsonObject interiors = json["interiors"].toObject();
    QJsonObject houses = interiors["houses"].toObject();
    QJsonObject cottage = houses["cottage"].toObject();
    cottage["fx"] = fx;
    houses["cottage"] = cottage;
    interiors["houses"] = houses;
    json["interiors"] = interiors;
    return json;
}

}  // namespace

TEST(InteriorEngine, FallsBackToTheCottageOrDrawsNothing)
{
    WorldAtlas atlas = atlasOf(manifest());
    InteriorEngine::State state;
    state.house = "castle";
    const PixelRaster cottage = InteriorEngine(atlas).render(state, 0, 0);
    EXPECT_EQ(cottage.width(), 40);
    EXPECT_EQ(colorAt(cottage, 0, 0), Color("#6fb2e2")) << "the day sky through the windows";

    WorldAtlas empty = atlas;
    empty.interiors.houses.clear();
    // Without a house the frame keeps its size: 40 × 24 transparent pixels of four zero bytes.
    EXPECT_EQ(InteriorEngine(empty).render(state, 0, 0).pixels(), QByteArray(40 * 24 * 4, '\0'));
    WorldAtlas other = atlas;
    // The barn holds the cottage's own data, yet nothing is drawn: the fallback goes by the name
    // cottage and does not take whichever house there is.
    other.interiors.houses = {{"barn", atlas.interiors.houses.value("cottage")}};
    EXPECT_EQ(InteriorEngine(other).render(state, 0, 0).pixels(), QByteArray(40 * 24 * 4, '\0'));
}

TEST(InteriorEngine, OutlinesTheSelectionMarksPiecesAndEmitsOneSteam)
{
    const WorldAtlas atlas = atlasOf(withHouseFx(
        {QJsonObject{{"kind", "steam"}, {"x", 5}, {"y", 10}}, QJsonObject{{"kind", "steam"}, {"x", 30}, {"y", 10}}}));
    InteriorEngine engine(atlas);
    InteriorEngine::State state;
    state.house = "cottage";
    // Both pieces cover the same 4 × 6 box at (10, 10), so the outline of a and the mark of b meet
    // round one spot. The outline begins at (10 - 2, 10 - 2) = (8, 8), and the mark's middle is
    // (10 + 2, 10 - 4) = (12, 6).
    state.placed = {{"a", "chair", "living", "s1", 10, 10, 4, 6}, {"b", "chair", "living", "s1", 10, 10, 4, 6}};
    state.selected = "a";
    state.marks = {{"b", {2, true}}};
    state.still = true;
    const PixelRaster frame = engine.render(state, 1000, 0);
    EXPECT_EQ(colorAt(frame, 8, 8), InteriorEffects::amber()) << "the outline stands two pixels out";
    EXPECT_EQ(colorAt(frame, 14, 16), InteriorEffects::amber());
    EXPECT_EQ(colorAt(frame, 12, 6), InteriorEffects::coral()) << "a hot mark over the piece";

    state.still = false;
    state.selected.reset();
    state.marks.clear();
    // One new engine draws both steaming frames, because the second depends on what the first left
    // behind. The comparison frames use the same times without these two sources, so other motion
    // cancels out.
    InteriorEngine steaming(atlas);
    const PixelRaster first = steaming.render(state, 300, 16);
    EXPECT_NE(colorAt(first, 5, 10), colorAt(InteriorEngine(atlasOf(manifest())).render(state, 300, 16), 5, 10));
    const PixelRaster later = steaming.render(state, 620, 16);
    EXPECT_EQ(colorAt(later, 30, 10), colorAt(InteriorEngine(atlasOf(manifest())).render(state, 620, 16), 30, 10))
        << "the second steam source always finds the first just renewed";
}

TEST(InteriorEffects, DrawTheirFramesFromTheTime)
{
    PixelRaster narrow(20, 10);
    InteriorEffects::fire(narrow, 5, 5, 2, false, 0);
    EXPECT_TRUE(paintedPoints(narrow).contains("6,4")) << "the spark of a fire two wide stays at x + 1";
    // In a fire six wide the spark moves on a column for each 90 of time: 6 at 0, 7 at 90, 8 at
    // 180, on the row above y.
    for (const auto& [t, column] : {std::pair{0.0, 6}, {90.0, 7}, {180.0, 8}}) {
        PixelRaster wide(20, 10);
        InteriorEffects::fire(wide, 5, 5, 6, false, t);
        EXPECT_TRUE(paintedPoints(wide).contains(QStringLiteral("%1,4").arg(column))) << t;
    }
    // The bob hangs two rows below y = 5 and swings one column to either side of x = 5.
    for (const auto& [t, column] : {std::pair{0.0, 4}, {500.0, 6}}) {
        PixelRaster clock(10, 10);
        InteriorEffects::pendulum(clock, 5, 5, t);
        EXPECT_EQ(paintedPoints(clock), QStringList{QStringLiteral("%1,7").arg(column)});
    }
    PixelRaster tiny(10, 10);
    InteriorEffects::aquarium(tiny, 1, 1, 2, 1000);
    EXPECT_TRUE(paintedPoints(tiny).isEmpty()) << "no room to swim";
    PixelRaster tank(20, 10);
    InteriorEffects::aquarium(tank, 0, 0, 10, 8 * 300);
    EXPECT_TRUE(paintedPoints(tank).contains("9,2")) << "the fish turns at x + 9";

    PixelRaster bulbs(10, 10);
    // The entry {2} has no second number and is passed over, and {4, 1, 0} leaves no pixel at time
    // 0. The third entry must still take the colour of index 2, not 1.
    InteriorEffects::lights(bulbs, 0, 0, {{1, 1}, {2}, {3, 1}, {4, 1, 0}}, 0);
    EXPECT_EQ(paintedPoints(bulbs), (QStringList{"1,1", "3,1"}));
    EXPECT_EQ(colorAt(bulbs, 3, 1), Color("#9ad0f0")) << "a skipped entry keeps its index";

    PixelRaster left(10, 12);
    // The four colours differ, so a pixel tells which part was painted. With x = 2 and y = 10, the
    // rows read below are y - 2 for the hand, y - 6 for the eye and y - 7 for the hair.
    Resident figure{"p", std::nullopt, "living", 2, 10, "stand", 0, "#aa0000", "#00aa00", "#0000aa", "#333333"};
    InteriorEffects::resident(left, figure, true, 0);
    EXPECT_EQ(colorAt(left, 2, 8), Color("#aa0000")) << "facing left, the hand is at x";
    EXPECT_EQ(colorAt(left, 3, 4), Color("#2B211B")) << "and the eye at x + 1";
    EXPECT_EQ(colorAt(left, 5, 3), Color("#00aa00")) << "the back of the hair at x + 3";
    PixelRaster asleep(20, 20);
    figure.pose = "sleep";
    InteriorEffects::resident(asleep, figure, true, 0);
    // The first mark stands at phase 0.3: (round(2 + 2 + 2.4), round(10 - 4 - 2.4)).
    EXPECT_TRUE(paintedPoints(asleep).contains("6,4"));
    EXPECT_TRUE(paintedPoints(asleep).contains("7,5"));
    EXPECT_FALSE(paintedPoints(asleep).contains("3,8")) << "no figure";
}
