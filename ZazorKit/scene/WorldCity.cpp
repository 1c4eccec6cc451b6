/*
 * Builds the city scenery from placed districts. WorldCity::layout drives it: the districts give
 * the ground, the guide's spot and the roads, and the roads then carry lamps and movers and keep
 * trees away, so roads must be known before the rest. The helpers in world_city hold no state, and
 * the same districts give the same city again. Movers are stored only as lanes with timing;
 * Mover::position turns them into points later.
 */
#include "ZazorKit/scene/WorldCity.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

namespace world_city {

using WorldMap::DistrictLayout;
using namespace WorldCity;

// The districts of one row of the map, left to right.
struct Row {
    QList<DistrictLayout> list;
    double top = 0;
    double bottom = 0;
};

// Groups districts by the top of their land, then sorts each row by left edge and the rows by top.
// roads relies on both orders when it takes midpoints between neighbours.
QList<Row> rowsOf(const QList<DistrictLayout>& districts)
{
    QList<qint64> keys;
    QList<Row> rows;
    for (const DistrictLayout& district : districts) {
        // Tops are compared in whole tenths, so 12.01 and 12.04 both give key 120 and share a row
        // despite rounding noise.
        const qint64 key = std::llround(district.land.top() * 10);
        qsizetype index = keys.indexOf(key);
        if (index < 0) {
            keys.append(key);
            rows.append(Row{{}, district.land.top(), district.land.bottom()});
            index = rows.size() - 1;
        }
        // Taken only after the append above, which may move the list's elements and leave an
        // earlier reference dangling.
        Row& row = rows[index];
        row.list.append(district);
        row.top = std::min(row.top, district.land.top());
        // Districts in a row differ in height, so the tallest one decides where the road below may
        // run.
        row.bottom = std::max(row.bottom, district.land.bottom());
    }
    for (Row& row : rows) {
        std::stable_sort(row.list.begin(), row.list.end(),
                         [](const DistrictLayout& a, const DistrictLayout& b) { return a.land.left() < b.land.left(); });
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
    return rows;
}

// Needs at least one district, as first() does; roads and layout return early on an empty list.
QRectF landBounds(const QList<DistrictLayout>& districts)
{
    QRectF all = districts.first().land;
    for (const DistrictLayout& district : districts)
        all = all.united(district.land);
    return all;
}

double length(const Road& road)
{
    return road.axis == Axis::x ? road.rect.width() : road.rect.height();
}

// The first lamp stands 3.5 along a road and the next ones lampEvery apart: a road 20 long gets
// lamps at 3.5, 10.5 and 17.5. The maxLamps cap is shared by all roads, so earlier roads in the
// list are lit first.
QList<QPointF> lamps(const QList<Road>& roads)
{
    QList<QPointF> lamps;
    for (const Road& road : roads) {
        const double along = length(road);
        if (along <= 3.5)
            continue;
        for (qint64 i = 0; lamps.size() < maxLamps; ++i) {
            const double d = 3.5 + double(i) * lampEvery;
            if (d >= along)
                break;
            // Lamps stand 0.6 outside the top edge of a horizontal road or the left edge of a
            // vertical one, off the carriageway.
            lamps.append(road.axis == Axis::x ? QPointF(road.rect.left() + d, road.rect.top() - 0.6)
                                              : QPointF(road.rect.left() - 0.6, road.rect.top() + d));
        }
        if (lamps.size() >= maxLamps)
            break;
    }
    return lamps;
}

// Keeps a tree 1 unit off any land, 1.2 off any road and at least 2 from the guide.
bool clearForTree(QPointF point, const QList<DistrictLayout>& districts, const QList<Road>& roads, QPointF guide)
{
    for (const DistrictLayout& district : districts) {
        if (district.land.adjusted(-1, -1, 1, 1).contains(point))
            return false;
    }
    for (const Road& road : roads) {
        if (road.rect.adjusted(-1.2, -1.2, 1.2, 1.2).contains(point))
            return false;
    }
    return QLineF(point, guide).length() >= 2;
}

// Walks a grid of treeStep cells from 1 unit inside the ground, row by row, and stops at maxTrees,
// so upper rows fill first. The shift of under a unit keeps each point inside the ground.
QList<Tree> trees(const QRectF& ground, const QList<DistrictLayout>& districts, const QList<Road>& roads,
                  QPointF guide)
{
    QList<Tree> trees;
    for (qint64 row = 0;; ++row) {
        const double y = ground.top() + 1 + double(row) * treeStep;
        if (y >= ground.bottom() - 1)
            break;
        for (qint64 column = 0;; ++column) {
            const double x = ground.left() + 1 + double(column) * treeStep;
            if (x >= ground.right() - 1)
                break;
            // The hash decides whether a grid cell has a tree at all; swapped and shifted
            // arguments below give other values for its shift and size.
            if (cellHash(x, y) > 0.42)
                continue;
            // Each hash in [0, 1) becomes a shift from -0.8 up to 0.8, which hides the grid. The
            // clearance test must therefore use the shifted point.
            const QPointF point(x + cellHash(y, x) * 1.6 - 0.8, y + cellHash(x + 1, y) * 1.6 - 0.8);
            if (!clearForTree(point, districts, roads, guide))
                continue;
            trees.append({point, cellHash(x + 2, y + 3) * 0.5 + 0.8});
            if (trees.size() == maxTrees)
                return trees;
        }
    }
    return trees;
}

// The two ends of a lane `offset` beside the road's centre line.
std::pair<QPointF, QPointF> lane(const Road& road, bool reverse, double offset)
{
    const QRectF& r = road.rect;
    std::pair<QPointF, QPointF> ends =
        road.axis == Axis::x
            ? std::pair{QPointF(r.left() + 0.5, r.center().y() + offset), QPointF(r.right() - 0.5, r.center().y() + offset)}
            : std::pair{QPointF(r.center().x() + offset, r.top() + 0.5), QPointF(r.center().x() + offset, r.bottom() - 0.5)};
    if (reverse)
        std::swap(ends.first, ends.second);
    return ends;
}

// A road 16 long at speed 1.6 takes 10 seconds. Hash 0.25 then gives delay -2.5, a start a quarter
// of the way along, and with four tones tone 1. As the hash stays below 1, the tone stays below
// `tones`.
Mover mover(const QString& key, const Road& road, bool reverse, double offset, double speed, double hash,
            qint64 tones)
{
    const auto [from, to] = lane(road, reverse, offset);
    const double seconds = length(road) / speed;
    return {key, from, to, seconds, -hash * seconds, qint64(std::floor(hash * double(tones))), road.axis};
}

// Serves the longest roads first, so the caps leave out the short ones.
void addMovers(const QList<Road>& roads, Layout& city)
{
    QList<Road> sorted = roads;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Road& a, const Road& b) { return length(a) > length(b); });
    const qsizetype n = sorted.size();
    // The first n cars go forward, one per road; the next n go back in the opposite lane. Four
    // roads thus get eight cars, while twelve roads get ten, all forward. Without roads the loop
    // never runs and i % n is not reached.
    for (qsizetype i = 0; i < 2 * n && city.cars.size() < maxCars; ++i) {
        const Road& road = sorted.at(i % n);
        const double u = cellHash(road.rect.left() + double(i), road.rect.top());
        city.cars.append(mover(QStringLiteral("car-%1").arg(i), road, i >= n, i < n ? 0.5 : -0.5, carSpeed, u, 4));
    }
    for (qsizetype i = 0; i < std::min<qsizetype>(n, maxWalkers); ++i) {
        const Road& road = sorted.at(i);
        const double v = cellHash(road.rect.top() + double(i), road.rect.left());
        // Half a road is 1 wide, so 1.45 puts walkers beside it. Sides alternate, and walkers 0, 3
        // and 6 walk in reverse.
        city.walkers.append(
            mover(QStringLiteral("walker-%1").arg(i), road, i % 3 == 0, i % 2 == 1 ? 1.45 : -1.45, walkerSpeed, v, 6));
    }
}

}  // namespace world_city

namespace WorldCity {

QPointF Mover::position(double t) const
{
    // Written as a negation so that a NaN duration is caught along with zero and negative ones,
    // before the division.
    if (!(seconds > 0))
        return from;
    double phase = std::fmod(t - delay, seconds) / seconds;
    // fmod keeps the sign of its first argument, so a time before the delay gives a negative
    // phase: -0.25 becomes 0.75.
    if (phase < 0)
        phase += 1;
    return from + (to - from) * phase;
}

// Takes the fractional part of a strongly magnified sine. Subtracting the floor, not truncating,
// keeps negative values in range: -2.3 gives 0.7.
double cellHash(double a, double b)
{
    const double v = std::sin(a * 12.9898 + b * 78.233) * 43758.5453;
    return v - std::floor(v);
}

DayPhase dayPhase(qint64 hour)
{
    if (hour == 6 || hour == 7)
        return DayPhase::dawn;
    if (hour >= 8 && hour <= 18)
        return DayPhase::day;
    if (hour >= 19 && hour <= 21)
        return DayPhase::dusk;
    // Also the answer for any hour outside 0 to 23.
    return DayPhase::night;
}

QPointF guideSpot(const QList<WorldMap::DistrictLayout>& districts)
{
    const QRectF& land = districts.first().land;
    return {land.right() - 2, land.bottom() + 1.3};
}

QList<Road> roads(const QList<WorldMap::DistrictLayout>& districts)
{
    QList<Road> roads;
    if (districts.isEmpty())
        return roads;
    const QRectF all = world_city::landBounds(districts);
    const QList<world_city::Row> rows = world_city::rowsOf(districts);
    // One line above the first row, one midway between each two rows and one below the last: row r
    // lies between lines r and r + 1, which the short roads below depend on.
    QList<double> lines{rows.first().top - 3.5};
    for (qsizetype i = 1; i < rows.size(); ++i)
        lines.append((rows.at(i - 1).bottom + rows.at(i).top) / 2);
    lines.append(rows.last().bottom + 3.5);

    const double west = all.left() - 4.5;
    const double east = all.right() + 4.5;
    for (double y : lines)
        roads.append({QRectF(west, y - 1, east - west, road), Axis::x});
    const double span = lines.last() - lines.first();
    roads.append({QRectF(west, lines.first(), road, span), Axis::y});
    // Starts 2.5 beyond the land and is 2 wide, so its outer side meets `east`, where the
    // horizontal roads end.
    roads.append({QRectF(all.right() + 2.5, lines.first(), road, span), Axis::y});
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QList<WorldMap::DistrictLayout>& row = rows.at(r).list;
        for (qsizetype i = 1; i < row.size(); ++i) {
            // Land ending at 20 and a neighbour starting at 32 have their middle at 26; less half
            // the road width, the road starts at 25.
            const double x = (row.at(i - 1).land.right() + row.at(i).land.left()) / 2 - 1;
            roads.append({QRectF(x, lines.at(r), road, lines.at(r + 1) - lines.at(r)), Axis::y});
        }
    }
    return roads;
}

std::optional<Layout> layout(const QList<WorldMap::DistrictLayout>& districts)
{
    if (districts.isEmpty())
        return std::nullopt;
    Layout city;
    city.ground = world_city::landBounds(districts).adjusted(-margin, -margin, margin, margin);
    city.guide = guideSpot(districts);
    city.roads = roads(districts);
    city.lamps = world_city::lamps(city.roads);
    city.trees = world_city::trees(city.ground, districts, city.roads, city.guide);
    world_city::addMovers(city.roads, city);
    return city;
}

}  // namespace WorldCity
