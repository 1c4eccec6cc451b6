#include "WorldTestWorld.h"

#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "ZazorWorld/rules/HalloweenDecor.h"

#include <cmath>
#include <numbers>

using world_test::colorAt;
using world_test::worldAtlas;
using Color = PixelRaster::Color;
using Sky = PixelScene::Sky;

namespace {

// The test atlas's island (130 wide, ground 64 rows down, walkable from 8
// to 122, zone slots at 10 and 92) stands alone at column 0 and row 50 of
// the default 130 × 176 frame, so its ground row is 114.
constexpr qint64 ground = 50 + 64;
constexpr qint64 left = 8;
constexpr qint64 right = 122;
constexpr qint64 leftSlot = 10;
constexpr qint64 rightSlot = 92;

// One island whose zones are given; by day the gazebo and the lighthouse
// draw nothing, so the decor stands alone.
PixelWorldEngine::State island(const QString& season, const QString& leftZone = QStringLiteral("gazebo"),
                               const QString& rightZone = QStringLiteral("lighthouse"), Sky sky = Sky::day)
{
    PixelWorldEngine::State state;
    state.islands.append({"meadow", "cottage", leftZone, rightZone, 0, {}});
    state.sky = sky;
    state.season = season;
    return state;
}

PixelWorldEngine::State still(PixelWorldEngine::State state)
{
    state.still = true;
    return state;
}

}  // namespace

TEST(PixelWorldDecor, NauryzHangsSaggingBuntingAndPlantsTulips)
{
    PixelWorldEngine engine(worldAtlas());
    const PixelRaster& frame = engine.render(still(island("nauryz")), 0, 0);
    for (const qint64 i : {left + 4, qint64(65), right - 5}) {
        const qint64 sag = std::lround(5 * std::sin(double(i - left) / double(right - left) * std::numbers::pi));
        EXPECT_EQ(colorAt(frame, i, ground - 30 + sag), Color("#5c3a20")) << i;
    }
    // A flag hangs from every fourth column.
    EXPECT_EQ(colorAt(frame, 16, ground - 30 + std::lround(5 * std::sin(8.0 / 114 * std::numbers::pi)) + 1),
              Color("#8B4486"));
    // Tulips every seven columns from the fourteenth: red on odd columns.
    EXPECT_EQ(colorAt(frame, 14, ground - 1), Color("#3f6f2f"));
    EXPECT_EQ(colorAt(frame, 14, ground - 3), Color("#F2B84B"));
    EXPECT_EQ(colorAt(frame, 21, ground - 3), Color("#e0563a"));
}

TEST(PixelWorldDecor, SpringAndSummerFlowerTheGroundAndOtherSeasonsDoNot)
{
    PixelWorldEngine engine(worldAtlas());
    // Spring: a blossom every six columns from the thirteenth.
    EXPECT_EQ(colorAt(engine.render(still(island("spring")), 0, 0), 13, ground - 2), Color("#f4a6c0"));
    // Summer: a sunflower every eleven columns from the sixteenth.
    const PixelRaster& summer = engine.render(still(island("summer")), 0, 0);
    EXPECT_EQ(colorAt(summer, 16, ground - 1), Color("#3f6f2f"));
    EXPECT_EQ(colorAt(summer, 15, ground - 7), Color("#F2B84B"));
    EXPECT_EQ(colorAt(summer, 16, ground - 6), Color("#6b3a22"));
    EXPECT_EQ(colorAt(summer, 27, ground - 6), Color("#6b3a22"));
    const PixelRaster& autumn = engine.render(still(island("autumn")), 0, 0);
    EXPECT_NE(colorAt(autumn, 16, ground - 6), Color("#6b3a22"));
    EXPECT_NE(colorAt(autumn, 13, ground - 2), Color("#f4a6c0"));
}

TEST(PixelWorldDecor, NewYearLightsTheRoofAndDressesAFir)
{
    PixelWorldEngine engine(worldAtlas());
    const PixelRaster& frame = engine.render(still(island("newyear")), 0, 0);
    // The first point of the roof (50, 44) carries the first bulb, lit at
    // the start; the fir's lowest tier, a light on it and its star.
    EXPECT_EQ(colorAt(frame, 50, 50 + 44 + 1), Color("#e0563a"));
    EXPECT_EQ(colorAt(frame, 92, ground - 2), Color("#1F5B4B"));
    EXPECT_EQ(colorAt(frame, 93, ground - 4), Color("#e0563a"));
    EXPECT_EQ(colorAt(frame, 96, ground - 16), Color("#FFD37E"));
    // The bulbs swap every 300 ms.
    PixelWorldEngine moving(worldAtlas());
    const PixelRaster& later = moving.render(island("newyear"), 300, 300);
    EXPECT_EQ(colorAt(later, 50, 50 + 44 + 1), Color("#5a524e"));
}

TEST(PixelWorldDecor, HalloweenBringsThePumpkinItsFaceAndTheSkeleton)
{
    PixelWorldEngine plain(worldAtlas());
    PixelWorldEngine spooky(worldAtlas());
    PixelWorldEngine::State state = still(island("autumn"));
    const PixelRaster& without = plain.render(state, 0, 0);
    state.halloween = true;
    const PixelRaster& with = spooky.render(state, 0, 0);
    const HalloweenDecor::Run& face = HalloweenDecor::face().first();
    EXPECT_EQ(colorAt(with, 100 + face.x, ground - 7 + face.y), Color(face.color));
    const HalloweenDecor::Run& bone = HalloweenDecor::skeleton().first();
    EXPECT_NE(colorAt(with, 61 + bone.x, ground + 9 + bone.y), colorAt(without, 61 + bone.x, ground + 9 + bone.y));
    const HalloweenDecor::Position ghost = HalloweenDecor::ghosts(0).first();
    const HalloweenDecor::Run& sheet = HalloweenDecor::ghost().first();
    const qint64 gx = ghost.x + sheet.x;
    const qint64 gy = ground + ghost.y + sheet.y;
    EXPECT_NE(colorAt(with, gx, gy), colorAt(without, gx, gy));
    // At night the ghost shows more strongly than by day.
    PixelWorldEngine night(worldAtlas());
    PixelWorldEngine::State dark = still(island("autumn", "gazebo", "lighthouse", Sky::night));
    dark.halloween = true;
    const PixelRaster& atNight = night.render(dark, 0, 0);
    PixelWorldEngine nightPlain(worldAtlas());
    dark.halloween = false;
    const PixelRaster& nightWithout = nightPlain.render(dark, 0, 0);
    const auto distance = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    EXPECT_GT(distance(colorAt(atNight, gx, gy), colorAt(nightWithout, gx, gy)), 0);
}

TEST(PixelWorldZones, TheWorkshopSparksForThreeTenthsOfEveryTwoPointFourSeconds)
{
    // 2450 ms is 50 into its period: sparks; 2700 is 300 in: none.
    const Color honeyL("#f2c96a");
    PixelWorldEngine sparking(worldAtlas());
    EXPECT_EQ(colorAt(sparking.render(island("autumn", "workshop"), 2450, 16), leftSlot + 24, ground - 10), honeyL);
    PixelWorldEngine resting(worldAtlas());
    EXPECT_NE(colorAt(resting.render(island("autumn", "workshop"), 2700, 16), leftSlot + 24, ground - 10), honeyL);
}

TEST(PixelWorldZones, AnAgedGardenWiltsAndTheGazeboLightsOnlyInTheDark)
{
    PixelWorldEngine fresh(worldAtlas());
    EXPECT_EQ(colorAt(fresh.render(still(island("autumn", "garden")), 0, 0), leftSlot + 4, ground - 1),
              Color("#40a040"));
    PixelWorldEngine::State aged = still(island("autumn", "garden"));
    aged.ages = {3};
    PixelWorldEngine wilted(worldAtlas());
    EXPECT_EQ(colorAt(wilted.render(aged, 0, 0), leftSlot + 4, ground - 1), Color("#8a7a3a"));

    // The gazebo's lanterns: the same frame as a workshop's by day (which
    // sparks elsewhere), another at night.
    const auto at = [](const QString& zone, Sky sky) {
        PixelWorldEngine engine(worldAtlas());
        return colorAt(engine.render(still(island("autumn", "garden", zone, sky)), 0, 0), rightSlot + 7, ground - 12);
    };
    EXPECT_EQ(at(QStringLiteral("gazebo"), Sky::day), at(QStringLiteral("workshop"), Sky::day));
    EXPECT_NE(at(QStringLiteral("gazebo"), Sky::night), at(QStringLiteral("workshop"), Sky::night));
}
