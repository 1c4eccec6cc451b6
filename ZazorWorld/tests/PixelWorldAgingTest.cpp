#include "WorldTestWorld.h"

#include "ZazorWorld/engine/PixelWorldEngine.h"

#include <algorithm>
#include <cstdlib>

using world_test::colorAt;
using world_test::differences;
using world_test::worldAtlas;
using Color = PixelRaster::Color;
using Stage = IslandAging::Stage;

namespace {

// The focused island of the test atlas stands at (0, 50); its ground line
// is row 50 + 64 and its roof points are (50, 44), (65, 36) and (80, 44).
constexpr qint64 top = 50;
constexpr qint64 ground = top + 64;

// A still day frame of one island one day old, at the given stage: the
// thresholds put the stage at that age, so the picture is never faded and
// the frames differ only by the signs of neglect.
PixelRaster frameAt(Stage stage, const WorldAtlas& atlas = worldAtlas())
{
    PixelWorldEngine::State state;
    state.islands = {{"meadow", "cottage", "garden", "pets", 0, {}}};
    state.still = true;
    state.ages = {1};
    const int s = int(stage);
    state.aging = IslandAging::Thresholds(s >= 1 ? 1 : 2, s >= 2 ? 1 : 2, s >= 3 ? 1 : 2, s >= 4 ? 1 : 2);
    PixelWorldEngine engine(atlas);
    return engine.render(state, 0, 0);
}

int countOf(const PixelRaster& frame, const Color& color, qint64 row)
{
    int n = 0;
    for (qint64 x = 0; x < frame.width(); ++x)
        n += colorAt(frame, x, row) == color ? 1 : 0;
    return n;
}

int distance(const Color& a, const Color& b)
{
    return std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b));
}

bool threadAt(const PixelRaster& frame, qint64 x, qint64 y)
{
    const Color c = colorAt(frame, x, y);
    return c.r > 200 && c.g > 200 && c.b > 180;
}

}  // namespace

TEST(PixelWorldAging, DustSettlesOnTheWallsUnderTheRoofFromTheDustStageOn)
{
    const Color dust("#b8b2a8");
    const PixelRaster wilted = frameAt(Stage::wilt);
    const PixelRaster dusty = frameAt(Stage::dust);
    const QList<QPoint> specks = differences(dusty, wilted);
    ASSERT_FALSE(specks.isEmpty());
    for (const QPoint& speck : specks) {
        EXPECT_TRUE(speck.x() == 50 || speck.x() == 65 || speck.x() == 80) << speck.x();
        EXPECT_GE(speck.y(), top + 36);
        EXPECT_LT(speck.y(), ground);
        EXPECT_LT(distance(colorAt(dusty, speck.x(), speck.y()), dust),
                  distance(colorAt(wilted, speck.x(), speck.y()), dust))
            << "dustier";
    }
    // From the weeds on, all sixty specks settle, over the first 31: the
    // same places and more, above the weeds' reach.
    const PixelRaster weedy = frameAt(Stage::weeds);
    QList<QPoint> more;
    for (const QPoint& point : differences(weedy, wilted)) {
        if (point.y() < ground - 6)
            more.append(point);
    }
    for (const QPoint& speck : specks) {
        if (speck.y() < ground - 6) {
            EXPECT_TRUE(more.contains(speck));
        }
    }
    EXPECT_GT(more.size(), specks.size() - std::count_if(specks.begin(), specks.end(), [](const QPoint& p) {
                               return p.y() >= ground - 6;
                           }));

    // A roof line without a usable point (negative, or not a pair) gathers
    // no dust.
    WorldAtlas bare = worldAtlas();
    bare.houses["cottage"].roofLine = QList<QList<qint64>>{{50, -1}, {65, 36, 0}, {80}};
    EXPECT_EQ(frameAt(Stage::dust, bare).pixels(), frameAt(Stage::wilt, bare).pixels());
}

TEST(PixelWorldAging, WeedsThenCobwebsAndMossGrowAtTheirStages)
{
    const Color light("#8a9a3a");
    const Color dark("#7da23a");
    const Color moss("#4c6a33");
    const PixelRaster dusty = frameAt(Stage::dust);
    const PixelRaster weedy = frameAt(Stage::weeds);
    const PixelRaster webbed = frameAt(Stage::webs);
    EXPECT_EQ(countOf(dusty, light, ground - 1) + countOf(dusty, dark, ground - 1), 0);
    // Every fifth column from 11 to 116 grows a stalk from the ground line,
    // odd columns in the lighter green.
    EXPECT_EQ(countOf(weedy, light, ground - 1), 11);
    EXPECT_EQ(countOf(weedy, dark, ground - 1), 11);
    qint64 first = 0;
    while (first < 20 && colorAt(weedy, first, ground - 1) != light && colorAt(weedy, first, ground - 1) != dark)
        ++first;
    EXPECT_EQ(colorAt(weedy, first, ground - 1), light) << "column 11 is odd";

    int mossy = 0;
    for (qint64 row = ground - 6; row < ground; ++row) {
        EXPECT_EQ(countOf(weedy, moss, row), 0);
        mossy += countOf(webbed, moss, row);
    }
    EXPECT_GT(mossy, 14);
    // Webs hang in the roof's outer corners, opening inwards.
    for (const QPoint& thread : {QPoint(51 + 3, top + 46), QPoint(51, top + 46 + 3), QPoint(79 - 3, top + 46)}) {
        EXPECT_FALSE(threadAt(weedy, thread.x(), thread.y()));
        EXPECT_TRUE(threadAt(webbed, thread.x(), thread.y())) << thread.x() << "," << thread.y();
    }
}

TEST(PixelWorldAging, ALongNeglectFadesTheIslandInStepsUpToAPoint)
{
    // Deep in the green body (0, 160, 0), faded towards (90, 84, 76).
    const struct {
        qint64 age;
        Color body;
    } cases[] = {{0, {0, 160, 0}},      {13, {0, 160, 0}},     {14, {14, 149, 11}},
                 {22, {18, 145, 15}},   {30, {23, 141, 19}},   {200, {25, 139, 21}}};
    for (const auto& c : cases) {
        PixelWorldEngine engine(worldAtlas());
        PixelWorldEngine::State state;
        state.islands = {{"meadow", "cottage", "garden", "pets", 0, {}}};
        state.still = true;
        state.ages = {c.age};
        EXPECT_EQ(colorAt(engine.render(state, 0, 0), 5, 140), c.body) << c.age;
    }
    // The ages go by island; one missing counts as 0.
    PixelWorldEngine engine(worldAtlas());
    PixelWorldEngine::State state;
    state.islands = {{"meadow", "cottage", "garden", "pets", 0, {}}, {"meadow", "cottage", "garden", "pets", 0, {}}};
    state.current = 1;
    state.still = true;
    state.ages = {200};
    EXPECT_EQ(colorAt(engine.render(state, 0, 0), 5, 140), Color(0, 160, 0));
}
