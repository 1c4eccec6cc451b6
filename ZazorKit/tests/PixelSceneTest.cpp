/*
 * Pins the pure calculations behind the pixel scene and the aging of its islands. The scene tests
 * go from item counts, sky and season to the scene's size, island positions and finally the hit
 * test, which depends on those positions. The aging tests turn due dates into an age and check the
 * fixed speck pattern. The last test requires the calls that take a mixed item list to agree with
 * the same calls on a list filtered by space.
 */
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/PixelScene.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

using item_test::task;

TEST(PixelScene, CountsMarksAndReadsSkiesAndSeasons)
{
    const QDateTime now = QDateTime::fromString("2026-03-01T12:00:00Z", Qt::ISODate);
    Item late = task("late", now.addSecs(-1));
    late.place = ItemPlace{"left", std::nullopt, std::nullopt};
    Item garden = task("garden", now);
    garden.place = ItemPlace{"garden", std::nullopt, std::nullopt};
    // An item placed in the garden is counted under house, which is why house has 1 here. Late is
    // due one second before now, enough to set the overdue flag on left.
    const QMap<QString, PixelScene::Mark> marks = PixelScene::marks({late, garden}, now);
    EXPECT_EQ(marks.value("left"), (PixelScene::Mark{1, true}));
    EXPECT_EQ(marks.value("house"), (PixelScene::Mark{1, false})) << "due exactly now is not overdue";
    EXPECT_EQ(marks.value("right"), (PixelScene::Mark{0, false}));

    using Sky = PixelScene::Sky;
    // The rows sit on the edges: morning starts at 5, day still holds at 17, evening starts at 18.
    // Hours outside 0 to 23 read as night instead of failing.
    for (const auto& [hour, sky] : {std::pair{4, Sky::night}, {5, Sky::morning}, {17, Sky::day}, {18, Sky::evening},
                                    {22, Sky::night}, {24, Sky::night}, {-1, Sky::night}})
        EXPECT_EQ(PixelScene::sky(hour), sky) << hour;
    EXPECT_EQ(PixelScene::skyFromText("evening"), Sky::evening);
    EXPECT_EQ(PixelScene::skyFromText("dusk"), std::nullopt);

    const Calendar calendar(QTimeZone::utc());
    const auto on = [&](const char* day, bool kazakh) {
        return PixelScene::season(QDateTime::fromString(QString("%1T12:00:00Z").arg(day), Qt::ISODate), kazakh,
                                  calendar);
    };
    // New Year runs from 20 December to 10 January with both ends included, and Nauryz from 14 to
    // 26 March, also inclusive. Nauryz needs the flag: 14 March without it is plain spring.
    const struct {
        const char* day;
        bool kazakh;
        const char* season;
    } seasons[] = {{"2026-12-19", false, "winter"}, {"2026-12-20", false, "newyear"}, {"2026-01-10", false, "newyear"},
                   {"2026-01-11", false, "winter"}, {"2026-03-13", true, "spring"},   {"2026-03-14", true, "nauryz"},
                   {"2026-03-26", true, "nauryz"},  {"2026-03-14", false, "spring"},  {"2026-03-27", true, "spring"},
                   {"2026-09-01", false, "autumn"}, {"2026-11-30", false, "autumn"}, {"2026-07-01", false, "summer"}};
    for (const auto& c : seasons)
        EXPECT_EQ(on(c.day, c.kazakh), QString(c.season)) << c.day;
    // With the third argument true, 1 January becomes summer, and the New Year season that this
    // date falls in does not win.
    EXPECT_EQ(PixelScene::worldSeason(QDateTime::fromString("2026-01-01T12:00:00Z", Qt::ISODate), false, true, calendar),
              QStringLiteral("summer"));
}

TEST(PixelScene, SizesTheSceneAndPlacesTheStrip)
{
    using Size = PixelScene::Size;
    // The height is 176, or 96 in close-up, and the width follows the view's proportions: 400×200
    // gives 176 × 2 = 352. The width never goes below 130 in these rows; 100×200 would give 88, so
    // it becomes 130 and the height grows to 260. Zero or NaN input gives the smallest size.
    const struct {
        double w, h;
        bool closeUp;
        Size size;
    } sizes[] = {{0, 0, false, {130, 176}},      {0, 0, true, {130, 96}},          {400, 200, false, {352, 176}},
                 {100, 200, false, {130, 260}},  {400, 200, true, {192, 96}},      {100, 200, true, {130, 260}},
                 {std::nan(""), 5, false, {130, 176}}};
    for (const auto& c : sizes)
        EXPECT_EQ(PixelScene::size(c.w, c.h, c.closeUp), c.size) << c.w << "×" << c.h;
    // The result is the height less 126, but at least 2: 176 gives 50, while 100 would give -26
    // and stays at 2.
    for (const auto& [height, top] : {std::pair{176, 50}, {200, 74}, {100, 2}, {10, 2}})
        EXPECT_EQ(PixelScene::top(height), top);
    // Neighbouring islands are 140 columns apart. A fractional second argument is a scroll in
    // progress: at 2.5 the island 2 has moved half a step left, 35 - 70 = -35.
    EXPECT_EQ(PixelScene::islandX(2, 2, 200), 35);
    EXPECT_EQ(PixelScene::islandX(3, 2, 200), 175);
    EXPECT_EQ(PixelScene::islandX(2, 2.5, 200), -35);
    // The first half follows 2t², so 0.25 gives 2 × 0.0625 = 0.125.
    for (const auto& [t, eased] : {std::pair{0.0, 0.0}, {0.25, 0.125}, {0.5, 0.5}, {1.0, 1.0}})
        EXPECT_DOUBLE_EQ(PixelScene::easeInOut(t), eased);
}

TEST(PixelScene, HitsIslandsTheMascotTheBoatZonesAndTheHouse)
{
    // Scene 200 wide: the focused island's picture starts at column 35.
    PixelScene::Layout layout;
    layout.width = 200;
    layout.top = 50;
    layout.count = 3;
    layout.current = 1;
    layout.ty = 60;
    layout.slots = {10, 30};
    layout.zoneWidth = 26;
    layout.house = {40, 10, 40, 40};
    // This box is in scene coordinates, while the boat and the house are relative to the focused
    // island's picture, so the points below add 35 and 50 to reach them.
    layout.vovuvado = PixelScene::Box{185, 100, 13, 12};
    layout.boat = PixelScene::Box{12, 50, 10, 5};
    using Hit = PixelScene::Hit;
    // Island 2 starts at 35 + 140 = 175, so column 190 lies both on it and in the mascot's box.
    // With count lowered to 2 that island is gone and the same point reaches the mascot.
    EXPECT_EQ(PixelScene::hit(190, 105, layout), Hit::ofIsland(2)) << "a neighbour wins over the mascot";
    EXPECT_EQ(PixelScene::hit(100, 160, layout), std::nullopt);
    layout.count = 2;
    EXPECT_EQ(PixelScene::hit(190, 105, layout), Hit::ofVovuvado());
    EXPECT_EQ(PixelScene::hit(35 + 15, 50 + 52, layout), Hit::ofBoat()) << "the boat wins over a zone";
    // Slots 26 wide starting at 10 and 30 share columns 30 to 35, and 32 falls in both.
    EXPECT_EQ(PixelScene::hit(35 + 32, 50 + 40, layout), Hit::ofArea("left")) << "overlapping slots give the left";
    // Column 60 is past both slots. The house box ends before row 50, yet the house still answers
    // at row 62; row 63 is the first miss.
    EXPECT_EQ(PixelScene::hit(35 + 60, 50 + 62, layout), Hit::ofArea("house"));
    EXPECT_EQ(PixelScene::hit(35 + 60, 50 + 63, layout), std::nullopt);
}

TEST(IslandAging, AgesByPairsAndScattersFixedSpecks)
{
    const QDateTime now = QDateTime::fromString("2026-03-01T12:00:00Z", Qt::ISODate);
    // A day and a half overdue counts as 1, so part of a day is dropped. Below, the entry marked
    // false is ignored despite its nine days, and a due date still ahead gives 0.
    EXPECT_EQ(IslandAging::age(QList<IslandAging::Due>{{true, now.addSecs(-36 * 3600)}}, now), 1);
    EXPECT_EQ(IslandAging::age(QList<IslandAging::Due>{{true, now.addSecs(-48 * 3600)}, {false, now.addDays(-9)}},
                               now),
              2);
    EXPECT_EQ(IslandAging::age(QList<IslandAging::Due>{{true, now.addSecs(60)}}, now), 0);
    EXPECT_EQ(IslandAging::stageFromRaw(4), IslandAging::Stage::webs);
    EXPECT_EQ(IslandAging::stageFromRaw(5), std::nullopt);

    const QList<IslandAging::Speck>& specks = IslandAging::dustSpecks();
    ASSERT_EQ(specks.size(), 60);
    // The first speck's values pin the generated sequence, so a change in how it is produced shows
    // up here even if the count and range still hold.
    EXPECT_NEAR(specks.first().a, 0.0048471, 1e-7);
    EXPECT_NEAR(specks.first().b, 0.2111015, 1e-7);
    EXPECT_NEAR(specks.first().c, 0.3660790, 1e-7);
    for (const IslandAging::Speck& speck : specks) {
        for (double v : {speck.a, speck.b, speck.c}) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 1);
        }
    }
}

TEST(IslandAging, ReadsEachIslandOfAMixedListInPlace)
{
    const QDateTime now = QDateTime::fromString("2026-03-01T12:00:00Z", Qt::ISODate);
    const auto on = [](Item item, const char* space, const char* area = "house") {
        item.spaceId = QString::fromLatin1(space);
        item.place = ItemPlace{QString::fromLatin1(area), std::nullopt, std::nullopt};
        return item;
    };
    Item done = on(task("done", now.addDays(-20)), "a");
    done.status = ItemStatus::done;
    const QList<Item> items{on(task("a3", now.addDays(-3)), "a", "left"), on(task("b9", now.addDays(-9)), "b"),
                            done, on(task("a5", now.addDays(-5)), "a"), on(task("b-soon", now.addSecs(60)), "b"),
                            on(task("c", now.addDays(-40)), "c")};
    const auto only = [&](const char* space) {
        QList<Item> out;
        for (const Item& item : items)
            if (item.spaceId == QLatin1String(space))
                out.append(item);
        return out;
    };
    // Results follow the order of the requested ids: a repeated id gets its answer twice, and an
    // id without items gets 0.
    EXPECT_EQ(IslandAging::ages(items, {"b", "a", "none", "a"}, now),
              (QList<int>{IslandAging::age(only("b"), now), IslandAging::age(only("a"), now), 0,
                          IslandAging::age(only("a"), now)}));
    // The oldest open item decides: 5 days beats 3, and the 20 days of the done item are skipped.
    EXPECT_EQ(IslandAging::ages(items, {"a"}, now), QList<int>{5}) << "a completed item does not age its island";
    for (const char* space : {"a", "b", "none"})
        EXPECT_EQ(PixelScene::marks(items, QString::fromLatin1(space), now), PixelScene::marks(only(space), now))
            << space;
}
