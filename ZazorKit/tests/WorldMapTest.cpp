/*
 * Checks the geometry of the world map with worked numbers: districts placed in rows, land edited
 * cell by cell, camera moves, room grids, and the roads and traffic around the districts. A cell
 * is a 9-unit plot followed by a 3-unit gap, so cells repeat every 12 units, and land reaches 1.4
 * units past the outer plots. Most expected values follow from these lengths. The city tests take
 * their districts from WorldMap::layout, so a change there shifts the road figures too.
 */
#include "ZazorKit/scene/WorldCity.h"
#include "ZazorKit/scene/WorldLayout.h"
#include "ZazorKit/scene/WorldMap.h"
#include "ZazorKit/tests/FigureTestSupport.h"

#include <QtCore/QLineF>

#include <gtest/gtest.h>

namespace world_map_test {

using figure_test::expectRect;

using namespace WorldMap;

// The key doubles as the name. Spots are the stored cells of the first spaces; spaces without one
// are placed by the layout.
District district(const char* key, qint64 count, QList<std::optional<Cell>> spots = {},
                  std::optional<Bounds> land = std::nullopt)
{
    return {QString::fromLatin1(key), QString::fromLatin1(key), count, std::move(spots), land};
}

}  // namespace world_map_test

using namespace world_map_test;

TEST(WorldMap, LaysDistrictsOutInRowsAndSpacesInCells)
{
    EXPECT_TRUE(layout({}).isEmpty());
    EXPECT_EQ(columns(0), 1);
    EXPECT_EQ(columns(4), 2);
    // The grid stays close to square: four districts fit two columns, a fifth needs a third.
    EXPECT_EQ(columns(5), 3);

    const QList<DistrictLayout> two = layout({district("A", 2), district("B", 0)});
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].cells, (QList<Cell>{{0, 0}, {1, 0}}));
    EXPECT_EQ(two[0].bounds, (Bounds{0, 0, 1, 0}));
    // Two cells span 12 + 9 = 21, and the 1.4 margin on both sides makes 23.8.
    expectRect(two[0].land, QRectF(-1.4, -1.4, 23.8, 11.8));
    EXPECT_TRUE(two[1].cells.isEmpty());
    // The next district starts 15 after the 21 units of the first. Even with no spaces it gets
    // land for one cell.
    EXPECT_EQ(two[1].origin, QPointF(36, 0));
    expectRect(two[1].land, QRectF(34.6, -1.4, 11.8, 11.8));

    // Five districts: rows of three and two; the second row starts below the
    // tallest of the first.
    const QList<DistrictLayout> five =
        layout({district("a", 1), district("b", 5), district("c", 0), district("d", 0), district("e", 0)});
    // The tallest of the first row, "b", has two rows of cells, 12 + 9 = 21 high; the gap of 15
    // comes on top.
    EXPECT_EQ(five[3].origin, QPointF(0, 21 + 15));
    EXPECT_EQ(five[4].origin.y(), five[3].origin.y());

    // A repeated spot goes to the first; the rest are placed after every stored cell.
    const DistrictLayout repeated = layout({district("r", 3, {Cell{1, 0}, Cell{1, 0}})}).first();
    EXPECT_EQ(repeated.cells, (QList<Cell>{{1, 0}, {0, 0}, {0, 1}}));
    // Stored land keeps its empty cells and sets the origin.
    const DistrictLayout grownLand = layout({district("g", 1, {}, Bounds{-1, 0, 1, 2})}).first();
    // Cell -1 is the leftmost, so cell 0 moves 12 to the right to keep the land's plots from
    // starting below zero.
    EXPECT_EQ(grownLand.origin, QPointF(12, 0));
    // Three by three cells less the one occupied.
    EXPECT_EQ(freeCells(grownLand).size(), 8);
    EXPECT_EQ(spaceAtCell(grownLand, {0, 0}), 0);
    EXPECT_FALSE(spaceAtCell(grownLand, {1, 1}));
}

TEST(WorldMap, HitsEdgesAndGrowingOrShrinkingLand)
{
    const DistrictLayout one = layout({district("o", 1)}).first();
    const DistrictLayout single = layout({district("s", 0)}).first();
    // point() projects floor coordinates into the picture; the lookup has to undo that projection
    // first.
    EXPECT_EQ(cellAtPoint(one, point(4, 4, 0)), (Cell{0, 0}));
    EXPECT_EQ(cellAtPoint(one, point(10.5, 1, 0)), (Cell{0, 0}));  // the gap after a plot is its cell's
    // Still on the land's margin, but before the first cell, so there is no hit.
    EXPECT_FALSE(cellAtPoint(one, point(-1, 1, 0)));
    EXPECT_EQ(cellAt(point(3.5, -2, 0)), QPointF(3.5, -2));

    const QList<Edge> sides = edges(single);
    EXPECT_EQ(sides[0], (Edge{Side::left, {{-1, 0}}, {-1, 0}, false}));
    EXPECT_EQ(sides[2], (Edge{Side::top, {{0, -1}}, {0, -1}, false}));
    // The strip lies outside the land, starting at its lower edge, 9 + 1.4 = 10.4.
    expectRect(strip(single, Side::bottom), QRectF(-1.4, 10.4, 11.8, 4));

    const DistrictLayout wide = layout({district("w", 1, {}, Bounds{0, 0, 3, 0})}).first();
    // Four columns are the most a district can have, three can still grow. The edge of the full
    // side is reported as locked to match.
    EXPECT_FALSE(grown(wide, Side::left));
    EXPECT_EQ(grown(wide, Side::top), (Bounds{0, -1, 3, 0}));
    EXPECT_EQ(grown(layout({district("t", 1, {}, Bounds{0, 0, 2, 0})}).first(), Side::left), (Bounds{-1, 0, 2, 0}));
    EXPECT_TRUE(edges(wide)[0].locked);

    // The only cell is never given up, whether a space stands on it or not.
    EXPECT_FALSE(shrunk(one, {0, 0}));
    EXPECT_FALSE(shrunk(single, {0, 0}));
    const DistrictLayout square = layout({district("q", 1, {}, Bounds{0, 0, 1, 1})}).first();
    // The space is at (0, 0), so both the right column and the bottom row are free; the column
    // goes first. For (1, 0) only the column can go, because the space shares its row.
    EXPECT_EQ(shrunk(square, {1, 1}), (Bounds{0, 0, 0, 1}));
    EXPECT_EQ(shrunk(square, {1, 0}), (Bounds{0, 0, 0, 1}));

    const QList<QRectF> gaps = paths(square);
    ASSERT_EQ(gaps.size(), 2);
    // The path fills the gap between the plots, from 9 to 12, and runs over the full height of the
    // land.
    expectRect(gaps[0], QRectF(9, -1.4, 3, square.land.height()));
    EXPECT_EQ(labelPoint(single), QPointF(4.5, 10.4));
}

TEST(WorldMap, NamesKindsAndTones)
{
    EXPECT_EQ(shortName(QStringLiteral("123456789012345678")), QStringLiteral("123456789012345678"));
    // Up to 18 characters stay whole; 19 become 17 and an ellipsis, which is 18 again.
    EXPECT_EQ(shortName(QStringLiteral("1234567890123456789")), QStringLiteral("12345678901234567…"));
    // Letter and accent are two UTF-16 units but count as one character. Counting units would cut
    // this name.
    EXPECT_EQ(shortName(QStringLiteral("е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301")),
              QStringLiteral("е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301е\u0301"));
    EXPECT_EQ(kind(""), PlotKind::other);
    EXPECT_EQ(kind("dacha"), PlotKind::dacha);
    EXPECT_EQ(tone("personal"), QStringLiteral("calendar"));
    EXPECT_EQ(tone("garage"), QStringLiteral("wiki"));
    EXPECT_EQ(Bounds::from(Bounds{-2, -1, 3, 4}.map()), (Bounds{-2, -1, 3, 4}));
}

TEST(WorldMap, CameraArithmetic)
{
    // With no districts the view is that of a single cell's land, from -1.4 to 10.4, projected
    // with 14 across and 8 down. The padding is 74 at each side, 124 above and 76 below.
    expectRect(viewBox({}), QRectF((-1.4 - 10.4) * 14 - 74, -2.8 * 8 - 124, (10.4 + 1.4) * 2 * 14 + 148,
                                   (10.4 + 1.4) * 2 * 8 + 200));
    // Turns are quarters and wrap at four, also for negative numbers.
    EXPECT_EQ(rotate({3, 1}, {1, 1}, -1), rotate({3, 1}, {1, 1}, 3));
    EXPECT_EQ(rotate({3, 1}, {1, 1}, 4), QPointF(3, 1));
    // The offset from the centre (1, 1) is (2, 0); a quarter turn makes it (0, -2).
    EXPECT_EQ(rotate({3, 1}, {1, 1}, 1), QPointF(1, -1));
    EXPECT_EQ(clampScale(10), 6);
    EXPECT_EQ(clampScale(0.1), 0.6);

    const Camera zoomed = zoom({5, 10, 20}, 2, {110, 220});
    // Five times two would be 10, but the scale is capped at 6. The position must be computed from
    // the capped scale: x becomes 110 - 20 * 6 = -10.
    EXPECT_EQ(zoomed.scale, 6);
    // The picture point under the anchor stays under it.
    EXPECT_NEAR((110 - 10) / 5.0, (110 - zoomed.x) / zoomed.scale, 1e-9);
    EXPECT_NEAR((220 - 20) / 5.0, (220 - zoomed.y) / zoomed.scale, 1e-9);

    EXPECT_EQ(camera({0, 0}, {100, 100}, 1), (Camera{1, 100, 28}));
    EXPECT_EQ(overviewScale(true, false), 1.12);
    EXPECT_EQ(overviewScale(true, true), 1);
    // With no width to fit into, the pose stays neutral instead of dividing by zero.
    EXPECT_EQ(roomCamera({0, 0}, {0, 0, 100, 100}, {0, 0, 50, 50}, 0, 10), (CameraPose{1, QSizeF(0, 0)}));
    const CameraPose pose = roomCamera({1, 0}, {-50, -10, 200, 100}, {-20, -30, 50, 40}, 100, 8);
    // The 200-wide picture is shown 100 wide, at half size. The 50-wide room must double to fill
    // that, hence a scale of 4.
    EXPECT_EQ(pose.scale, 4);
    // Moves the room's left edge to 0 and its top to the margin of 8, at the combined factor of 2.
    EXPECT_EQ(pose.offset, QSizeF(-2 * (14 - 20 + 50), 8 - 2 * (8 - 30 + 10)));
    expectRect(roomViewBox({0, 0}), QRectF(-126 - 26, -89.6 - 54, 252 + 52, 144 + 89.6 + 102));

    EXPECT_EQ(easeInOut(-1), 0);
    // NaN fails ordinary range comparisons, so it needs its own way to 0.
    EXPECT_EQ(easeInOut(std::nan("")), 0);
    // The first half is cubic: 4 * 0.25³ = 0.0625.
    EXPECT_EQ(easeInOut(0.25), 0.0625);
    EXPECT_EQ(easeInOut(0.5), 0.5);
    EXPECT_EQ(easeInOut(2), 1);
    const QRectF from(0, 0, 10, 10);
    const QRectF to(90, 90, 40, 40);
    EXPECT_EQ(zoomFrame(from, to, 0), from);
    EXPECT_EQ(zoomFrame(from, to, 1), to);
    // The centre moves evenly, from 5 and 110 to 57.5, but the size grows by ratio: the square
    // root of 10 * 40 is 20, not 25.
    expectRect(zoomFrame(from, to, 0.5), QRectF(47.5, 47.5, 20, 20));
}

TEST(WorldLayout, GridsOnRoomFloors)
{
    using WorldLayout::Cell;
    using WorldLayout::Grid;
    EXPECT_EQ(WorldLayout::grid(0), (Grid{1, 1}));
    EXPECT_EQ(WorldLayout::grid(4), (Grid{2, 2}));
    // A room's floor is at least three by three, even when the spaces need less.
    EXPECT_EQ(WorldLayout::roomFloor(4), (Grid{3, 3}));
    EXPECT_EQ(WorldLayout::offset(4), (Cell{0, 0}));
    EXPECT_EQ(WorldLayout::grid(10), (Grid{4, 3}));
    EXPECT_EQ(WorldLayout::roomFloor(10), (Grid{4, 3}));
    EXPECT_EQ(WorldLayout::grid(1), (Grid{1, 1}));
    // Centres the grid on the floor in whole cells: (3 - 1) / 2 = 1, while for four spaces (3 - 2)
    // / 2 rounds down to 0.
    EXPECT_EQ(WorldLayout::offset(1), (Cell{1, 1}));
    EXPECT_EQ(WorldLayout::offset(0), (Cell{1, 1}));
    // Row by row: 7 = 2 * 3 + 1, so column 1 of row 2.
    EXPECT_EQ(WorldLayout::cell(7, 3), (Cell{1, 2}));
}

TEST(WorldCity, RoadsLampsTreesAndMoversAroundTheDistricts)
{
    using WorldCity::Axis;
    using WorldCity::DayPhase;
    using WorldCity::Mover;
    using WorldCity::Road;
    using WorldCity::Tree;
    EXPECT_FALSE(WorldCity::layout({}));
    EXPECT_TRUE(WorldCity::roads({}).isEmpty());
    EXPECT_EQ(WorldCity::cellHash(0, 0), 0);
    // Both sides of the changes around dusk, the first hours of dawn and day, and hours outside 0
    // to 23, which count as night.
    const QList<std::pair<qint64, DayPhase>> hours{{5, DayPhase::night}, {6, DayPhase::dawn}, {8, DayPhase::day},
                                                   {18, DayPhase::day},  {19, DayPhase::dusk}, {21, DayPhase::dusk},
                                                   {22, DayPhase::night}, {-1, DayPhase::night}, {24, DayPhase::night}};
    for (const auto& [hour, phase] : hours)
        EXPECT_EQ(WorldCity::dayPhase(hour), phase) << hour;

    const std::optional<WorldCity::Layout> single = WorldCity::layout(WorldMap::layout({district("one", 0)}));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->roads.size(), 4);
    // The road's centre line runs 3.5 outside the land, at -4.9, and the road is 2 wide, hence
    // -5.9. Side roads run between the centre lines of the horizontal ones, so they start at -4.9.
    expectRect(single->roads[0].rect, QRectF(-5.9, -5.9, 20.8, 2));
    expectRect(single->roads[2].rect, QRectF(-5.9, -4.9, 2, 18.8));
    // The ground reaches 2.5 past the outer roads.
    expectRect(single->ground, QRectF(-8.4, -8.4, 25.8, 25.8));
    EXPECT_EQ(single->guide, QPointF(8.4, 11.7));
    ASSERT_EQ(single->cars.size(), 8);
    EXPECT_EQ(single->cars[0].key, QStringLiteral("car-0"));
    EXPECT_EQ(single->cars[0].from.y(), single->roads[0].rect.center().y() + 0.5);
    // Each road has two cars. The second four drive the opposite way, one unit over, which puts
    // each lane 0.5 from the centre line.
    EXPECT_EQ(single->cars[4].to, single->cars[0].from - QPointF(0, 1));
    EXPECT_EQ(single->cars[2].axis, Axis::y);
    ASSERT_EQ(single->walkers.size(), 4);
    EXPECT_EQ(single->walkers[0].from.x(), single->roads[0].rect.right() - 0.5);
    EXPECT_EQ(single->walkers[1].from.y(), single->roads[1].rect.center().y() + 1.45);
    for (const Tree& tree : single->trees) {
        EXPECT_GE(QLineF(tree.point, single->guide).length(), 2);
        // The land widened by 1 on every side, so that no tree stands at its edge.
        EXPECT_FALSE(QRectF(-2.4, -2.4, 13.8, 13.8).contains(tree.point));
        EXPECT_GE(tree.size, 0.8);
        EXPECT_LE(tree.size, 1.3);
    }
    EXPECT_EQ(single->lamps.first(), QPointF(-5.9 + 3.5, -5.9 - 0.6));

    const Mover& car = single->cars[1];
    EXPECT_EQ(car.position(car.delay), car.from);
    const QPointF half = car.position(car.delay + car.seconds / 2);
    EXPECT_NEAR(half.x(), (car.from.x() + car.to.x()) / 2, 1e-9);
    EXPECT_NEAR(half.y(), (car.from.y() + car.to.y()) / 2, 1e-9);
    // Before its delay has passed a car must already be on its route, not somewhere beyond its
    // ends.
    const QPointF early = car.position(car.delay - 1);
    // A car may drive towards smaller coordinates, which gives a negative width, and its path has
    // no height. QRectF::contains finds nothing in a rectangle without area, so it is normalized
    // and widened a little.
    EXPECT_TRUE(QRectF(car.from, car.to).normalized().adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(early));

    // One row of three: two short roads between neighbours; two rows: three horizontal roads.
    const QList<Road> row = WorldCity::roads(WorldMap::layout({district("a", 0), district("b", 0), district("c", 0)}));
    // Two along the row, two at the outer sides and two between neighbours.
    EXPECT_EQ(row.size(), 2 + 2 + 2);
    const QList<WorldMap::DistrictLayout> rows =
        WorldMap::layout({district("a", 0), district("b", 0), district("c", 0), district("d", 0), district("e", 0)});
    const QList<Road> grid = WorldCity::roads(rows);
    EXPECT_EQ(std::count_if(grid.begin(), grid.end(), [](const Road& r) { return r.axis == Axis::x; }), 3);
    // District 3 opens the second row, so the middle road runs halfway between the two rows of
    // land.
    EXPECT_NEAR(grid[1].rect.center().y(), (rows[0].land.bottom() + rows[3].land.top()) / 2, 1e-9);
    // Two districts in a row have five roads, with two cars each.
    EXPECT_EQ(WorldCity::layout(WorldMap::layout({district("a", 0), district("b", 0)}))->cars.size(), 10);
}
