/*
 * Sizes a near-square grid for a count, sizes the room floor from the same count, and derives the
 * grid's starting cell from both. Both sizes share one row rule, without which things could run
 * off the floor.
 */
#include "ZazorKit/scene/WorldLayout.h"

#include <algorithm>
#include <cmath>

namespace world_layout {

qint64 ceilRoot(qint64 value)
{
    return qint64(std::ceil(std::sqrt(double(value))));
}

qint64 ceilDivide(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

}  // namespace world_layout

namespace WorldLayout {

Grid grid(qint64 count)
{
    if (count < 1)
        return {1, 1};
    const qint64 columns = std::min(world_layout::ceilRoot(count), maxColumns);
    return {columns, world_layout::ceilDivide(count, columns)};
}

Grid roomFloor(qint64 count)
{
    if (count <= 0)
        return {3, 3};
    const qint64 g = world_layout::ceilRoot(count);
    const qint64 rows = world_layout::ceilDivide(count, std::min(g, maxColumns));
    return {g < 4 ? 3 : 4, std::max<qint64>(rows, 3)};
}

Cell offset(qint64 count)
{
    if (count <= 0)
        return {1, 1};
    const Grid things = grid(count);
    const Grid floor = roomFloor(count);
    // Integer halves lean to the top left: two things make a 2 × 1 grid on a 3 × 3 floor and start
    // at cell (0, 1).
    return {(floor.columns - things.columns) / 2, (floor.rows - things.rows) / 2};
}

Cell cell(qint64 index, qint64 columns)
{
    return {index % columns, index / columns};
}

}  // namespace WorldLayout
