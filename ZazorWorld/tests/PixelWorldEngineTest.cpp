/*
 * Renders small worlds and checks single pixels, whole frames and hit results against values
 * worked out by hand. stateOf builds the state passed to render and hit, while the engine carries
 * what changes from frame to frame, such as the mascot's walk and the slide between islands. The
 * order of render calls and the times given to them are therefore part of each test, and tests
 * that compare two engines feed both the same sequence. With the default height of 176 and no lift
 * an island's top row is 176 − 126 = 50, which is the 50 in many coordinates below.
 */
#include "WorldTestWorld.h"

#include "ZazorWorld/engine/PixelWorldEngine.h"

using world_test::colorAt;
using world_test::worldAtlas;
using Color = PixelRaster::Color;
using Sky = PixelScene::Sky;

namespace {

// The islands are identical, with seed 0 and no decor, so a test that needs a difference edits the
// returned state.
PixelWorldEngine::State stateOf(qsizetype islands, qint64 current, Sky sky = Sky::day)
{
    PixelWorldEngine::State state;
    for (qsizetype i = 0; i < islands; ++i)
        state.islands.append({"meadow", "cottage", "garden", "pets", 0, {}});
    // Not clamped to the number of islands: the walking test passes 7 with three islands and
    // expects the last one to be focused.
    state.current = current;
    state.sky = sky;
    return state;
}

}  // namespace

TEST(PixelWorldEngine, SizesItsFrameAndKeepsItsSkyWhenAsked)
{
    PixelWorldEngine engine(worldAtlas());
    EXPECT_EQ(engine.width(), 130);
    EXPECT_EQ(engine.height(), 176);
    // Each argument is below its limit: the width stays at 130, the height is raised to 40 and the
    // negative lift becomes 0.
    engine.resize(100, 30, -5, false);
    EXPECT_EQ(engine.width(), 130);
    EXPECT_EQ(engine.height(), 40);
    EXPECT_EQ(engine.lift(), 0);
    engine.resize(130, 200, 20, false);
    const PixelRaster& frame = engine.render(stateOf(1, 0), 0, 0);
    EXPECT_EQ(frame.height(), 200);

    // The island's top row follows the lift: 200 − 126 − 20 = 54, so the
    // body (which starts 64 rows into the picture) begins on row 118.
    EXPECT_EQ(colorAt(frame, 5, 118).g, 160);
    // The row above must differ, which pins the edge to exactly row 118.
    EXPECT_NE(colorAt(frame, 5, 117).g, 160);
}

TEST(PixelWorldEngine, StillFramesAreRepeatableAndEnginesAgree)
{
    PixelWorldEngine first(worldAtlas());
    PixelWorldEngine second(worldAtlas());
    PixelWorldEngine::State state = stateOf(3, 1, Sky::night);
    state.season = "newyear";
    state.marks = {{"house", {2, true}}};
    state.lantern = true;
    for (double t : {0.0, 100.0, 2000.0, 4000.0}) {
        const QByteArray a = first.render(state, t, 16).pixels();
        EXPECT_EQ(a, second.render(state, t, 16).pixels()) << "two engines given the same calls draw the same";
    }
    state.still = true;
    // Once still, neither the clock (5000 against 9000) nor the step (16 against 40) may change a
    // byte.
    const QByteArray still = first.render(state, 5000, 16).pixels();
    EXPECT_EQ(first.render(state, 9000, 40).pixels(), still);
    // Still, the mascot stands 30 pixels right of the focused island.
    ASSERT_TRUE(first.vovuvadoBox());
    EXPECT_EQ(first.vovuvadoBox()->x, 30);
    EXPECT_EQ(first.vovuvadoBox()->y, 50 + 64 - 9);
}

TEST(PixelWorldEngine, PaintsTheSkyOfTheHour)
{
    PixelWorldEngine engine(worldAtlas());
    const PixelWorldEngine::State empty;
    PixelWorldEngine::State morning = empty;
    morning.sky = Sky::morning;
    const PixelRaster& sky = engine.render(morning, 0, 0);
    EXPECT_EQ(colorAt(sky, 0, 0), Color("#f0ae86"));
    EXPECT_EQ(colorAt(sky, 1, 175), Color("#fde7cc"));
    PixelWorldEngine::State night = empty;
    night.sky = Sky::night;
    const PixelRaster& moon = engine.render(night, 0, 0);
    EXPECT_EQ(colorAt(moon, 107 + 3, 21), Color("#f3edd2"));
    EXPECT_EQ(colorAt(moon, 105, 20), Color("#d8d0b0")) << "the crater";
    EXPECT_EQ(engine.hit(65, 100, night), std::nullopt) << "no islands, nothing to hit";
}

TEST(PixelWorldEngine, LightsAboutHalfTheWindowsOfALargeHouseAtNight)
{
    PixelWorldEngine engine(worldAtlas());
    PixelWorldEngine::State state = stateOf(1, 0, Sky::night);
    state.still = true;
    const PixelRaster& frame = engine.render(state, 0, 0);
    // Seed 0, seven windows: 0, 1 and 4 stay dark, the others are lit and
    // drawn again over the night tint.
    for (int i = 0; i < 7; ++i) {
        const bool lit = i != 0 && i != 1 && i != 4;
        // Comparing with lit checks both directions, so a dark window showing the lit colour fails
        // too. Windows are 5 columns apart: window 2 is read at 47 + 10 + 1 = 58, row 101.
        EXPECT_EQ(colorAt(frame, 47 + 5 * i + 1, 50 + 51) == Color("#f2c96a"), lit) << "window " << i;
    }
    PixelWorldEngine day(worldAtlas());
    state.sky = Sky::day;
    EXPECT_EQ(colorAt(day.render(state, 0, 0), 48, 101), Color("#a0c0e0"));
}

TEST(PixelWorldEngine, WalksTheMascotBetweenTheIslandsEdgesAndAnswersTaps)
{
    PixelWorldEngine engine(worldAtlas());
    const PixelWorldEngine::State state = stateOf(3, 7);
    qint64 rightmost = 0;
    qint64 last = 0;
    bool turned = false;
    // 400 frames of 120 ms give 48 seconds of walking, enough to reach the right edge and come
    // back.
    for (int frame = 0; frame < 400; ++frame) {
        engine.render(state, frame * 120.0, 120);
        const qint64 x = engine.vovuvadoBox()->x;
        rightmost = std::max(rightmost, x);
        turned = turned || x < last;
        last = x;
    }
    EXPECT_EQ(rightmost, 122 - 14) << "the last island is focused and the walk turns at its right edge";
    EXPECT_TRUE(turned);

    // A neighbour to the left, the house, a zone and the mascot.
    using Hit = PixelScene::Hit;
    // The focused island starts at column 0 and its left neighbour 140 columns before it, so
    // column −80 is outside the frame and still answers.
    EXPECT_EQ(engine.hit(-140 + 60, 80, state), PixelScene::Hit::ofIsland(1)) << "a neighbour off the scene";
    EXPECT_EQ(engine.hit(-140 + 60, 170, state), std::nullopt);
    PixelWorldEngine wide(worldAtlas());
    wide.resize(400, 176, 0, false);
    // The mascot's box is read further down, so a frame has to be rendered first.
    wide.render(state, 0, 0);
    const auto X = qint64(PixelScene::islandX(2, 2, 400));
    EXPECT_EQ(wide.hit(X - 140 + 60, 80, state), Hit::ofIsland(1));
    EXPECT_EQ(wide.hit(X + 60, 50 + 50, state), Hit::ofArea("house"));
    EXPECT_EQ(wide.hit(X + 20, 50 + 50, state), Hit::ofArea("left"));
    const PixelWorldEngine::Box box = *wide.vovuvadoBox();
    EXPECT_EQ(wide.hit(box.x + 2, box.y + 2, state), Hit::ofVovuvado());
    PixelWorldEngine::State boat = state;
    boat.islands.last().decor = {{"pier", "pierboat"}};
    // The last frame was drawn without the boat, so hit answers from the state it is given. The
    // same point without the decor hits nothing.
    EXPECT_EQ(wide.hit(X + 102, 50 + 71, boat), Hit::ofBoat());
    EXPECT_EQ(wide.hit(X + 102, 50 + 71, state), std::nullopt);
}

TEST(PixelWorldEngine, SlidesBetweenIslandsAndShowsOverlaysOnlyAfterwards)
{
    // Two engines given the same calls, one with a mark on the house.
    PixelWorldEngine plain(worldAtlas());
    PixelWorldEngine marked(worldAtlas());
    PixelWorldEngine::State state = stateOf(2, 0);
    PixelWorldEngine::State withMark = state;
    withMark.marks = {{"house", {1, false}}};
    // Both engines render on every call, which keeps their histories equal, so a difference at
    // this pixel (row 89) can only come from the mark.
    const auto markShows = [&](double t) {
        const Color a = colorAt(plain.render(state, t, 16), 65, 50 + 44 - 5);
        return a != colorAt(marked.render(withMark, t, 16), 65, 50 + 44 - 5);
    };
    EXPECT_TRUE(markShows(1000));
    state.current = withMark.current = 1;
    // The result is dropped on purpose: this call renders the first frame with the new island
    // current, and the 240 and 480 ms below are counted from it.
    markShows(1016);
    EXPECT_FALSE(markShows(1016 + 240)) << "no marks while the strip slides";
    EXPECT_TRUE(markShows(1016 + 480));
}
