/*
 * Turns districts with partly stored cells into placed land, and answers questions about that
 * land. layout settles a cell for each space, then the bounds, then the position on the plane; hit
 * tests, edges, growing, shrinking and paths all read the resulting DistrictLayout and change
 * nothing in it. Changed bounds are handed back to the caller, and they take effect when passed to
 * layout again as a district's stored land. Cell numbers may be negative, since land can grow to
 * the left and upwards.
 */
#include "ZazorKit/scene/WorldMap.h"

#include "api/client/Json.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace world_map {

using namespace WorldMap;

qint64 ceilRoot(qint64 value)
{
    return qint64(std::ceil(std::sqrt(double(std::max<qint64>(value, 1)))));
}

// One cell per space: stored cells first, then the free grid positions.
QList<Cell> cellsOf(const District& district)
{
    // Counting one extra keeps a free place in small districts: three spaces get two columns, and
    // four get three.
    const qint64 width = std::clamp<qint64>(ceilRoot(district.count + 1), 1, districtLimit);
    QList<std::optional<Cell>> cells(district.count);
    QSet<Cell> taken;
    for (qint64 i = 0; i < district.count; ++i) {
        const std::optional<Cell> stored = i < district.spots.size() ? district.spots.at(i) : std::nullopt;
        // When two spaces store the same cell, the earlier one keeps it and the later one is
        // placed like a space without a cell.
        if (stored && !taken.contains(*stored)) {
            cells[i] = stored;
            taken.insert(*stored);
        }
    }
    qint64 k = 0;
    for (std::optional<Cell>& cell : cells) {
        if (cell)
            continue;
        // k only moves forward, because every position behind it is taken. With three spaces and
        // only the second stored, at (0, 0), the first gets (1, 0) and the third (0, 1).
        while (taken.contains(Cell{k % width, k / width}))
            ++k;
        cell = Cell{k % width, k / width};
        taken.insert(*cell);
        ++k;
    }
    // The order is that of the spaces, so an index into this list is also the index of the space;
    // spaceAtCell depends on it.
    QList<Cell> placed;
    for (const std::optional<Cell>& cell : cells)
        placed.append(*cell);
    return placed;
}

// The smallest rectangle around the cells, widened by the stored land but never cut by it, so a
// space stored outside the land still lies within the bounds. Without cells it starts from the
// single cell (0, 0).
Bounds boundsOf(const QList<Cell>& cells, const std::optional<Bounds>& land)
{
    Bounds bounds;
    if (!cells.isEmpty()) {
        // Starts from a real cell, not from the zero default, which would drag (0, 0) into bounds
        // that lie elsewhere.
        bounds = {cells.first().column, cells.first().row, cells.first().column, cells.first().row};
        for (const Cell& cell : cells) {
            bounds.minColumn = std::min(bounds.minColumn, cell.column);
            bounds.minRow = std::min(bounds.minRow, cell.row);
            bounds.maxColumn = std::max(bounds.maxColumn, cell.column);
            bounds.maxRow = std::max(bounds.maxRow, cell.row);
        }
    }
    if (land) {
        bounds.minColumn = std::min(bounds.minColumn, land->minColumn);
        bounds.minRow = std::min(bounds.minRow, land->minRow);
        bounds.maxColumn = std::max(bounds.maxColumn, land->maxColumn);
        bounds.maxRow = std::max(bounds.maxRow, land->maxRow);
    }
    return bounds;
}

bool columnEmpty(const DistrictLayout& district, qint64 column)
{
    return std::none_of(district.cells.begin(), district.cells.end(),
                        [column](const Cell& cell) { return cell.column == column; });
}

bool rowEmpty(const DistrictLayout& district, qint64 row)
{
    return std::none_of(district.cells.begin(), district.cells.end(),
                        [row](const Cell& cell) { return cell.row == row; });
}

}  // namespace world_map

namespace WorldMap {

Cell Cell::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Cell"));
    return {r.integer("column"), r.integer("row")};
}

QJsonValue Cell::toJson() const
{
    return JsonWriter().set("column", column).set("row", row);
}

// The four values go by position here and in map(), so both lists must keep the same order.
Bounds Bounds::from(const MapBounds& bounds)
{
    return {bounds.minColumn, bounds.minRow, bounds.maxColumn, bounds.maxRow};
}

MapBounds Bounds::map() const
{
    return {minColumn, minRow, maxColumn, maxRow};
}

Bounds Bounds::fromJson(const QJsonValue& value)
{
    return from(MapBounds::fromJson(value));
}

QJsonValue Bounds::toJson() const
{
    return map().toJson();
}

QPointF point(double x, double y, double z)
{
    return {(x - y) * tileX, (x + y) * tileY - z * tileZ};
}

// Undoes point() for z = 0. The plane point (2, 1) is drawn at (14, 24); here the difference is 1
// and the sum 3, which gives (2, 1) again.
QPointF cellAt(QPointF picture)
{
    const double difference = picture.x() / tileX;
    const double sum = picture.y() / tileY;
    return {(sum + difference) / 2, (sum - difference) / 2};
}

// Works for cells outside the bounds too, such as an edge's handle, because the origin belongs to
// cell (0, 0) whether or not that cell is part of the land.
QPointF spot(const DistrictLayout& district, Cell cell)
{
    return district.origin + QPointF(cell.column * step, cell.row * step);
}

std::optional<Cell> cellAtPoint(const DistrictLayout& district, QPointF picture)
{
    const QPointF plane = cellAt(picture);
    // floor, not a cast, since a cast would round -0.5 to cell 0 instead of -1. A cell here is a
    // whole step, so the gap after a plot counts as that plot's: offsets 0 to 12 are column 0,
    // although the plot ends at 9.
    const Cell cell{qint64(std::floor((plane.x() - district.origin.x()) / step)),
                    qint64(std::floor((plane.y() - district.origin.y()) / step))};
    const Bounds& b = district.bounds;
    if (cell.column < b.minColumn || cell.column > b.maxColumn || cell.row < b.minRow || cell.row > b.maxRow)
        return std::nullopt;
    return cell;
}

std::optional<qsizetype> spaceAtCell(const DistrictLayout& district, Cell cell)
{
    const qsizetype index = district.cells.indexOf(cell);
    return index < 0 ? std::nullopt : std::optional<qsizetype>(index);
}

QList<Cell> freeCells(const DistrictLayout& district)
{
    QList<Cell> free;
    for (qint64 row = district.bounds.minRow; row <= district.bounds.maxRow; ++row) {
        for (qint64 column = district.bounds.minColumn; column <= district.bounds.maxColumn; ++column) {
            if (!district.cells.contains(Cell{column, row}))
                free.append({column, row});
        }
    }
    return free;
}

qint64 columns(qint64 count)
{
    return std::max<qint64>(1, world_map::ceilRoot(count));
}

// Fills rows from left to right with columns() districts each, so five districts stand as three
// and two. x and rowTop mark the plot corner of the next district, without its rim.
QList<DistrictLayout> layout(const QList<District>& districts)
{
    QList<DistrictLayout> laid;
    if (districts.isEmpty())
        return laid;
    const qint64 perRow = columns(districts.size());
    double x = 0;
    double rowTop = 0;
    double rowHeight = 0;
    qint64 c = 0;
    for (qsizetype i = 0; i < districts.size(); ++i) {
        const District& district = districts.at(i);
        const QList<Cell> cells = world_map::cellsOf(district);
        const Bounds bounds = world_map::boundsOf(cells, district.land);
        // The last plot has no gap after it: two columns are 2 × 12 - 3 = 21 wide.
        const double width = double(bounds.maxColumn - bounds.minColumn + 1) * step - gap;
        const double height = double(bounds.maxRow - bounds.minRow + 1) * step - gap;
        // Moves down by the tallest district of the finished row, which is known only now that the
        // next row begins.
        if (c == 0 && i > 0) {
            rowTop += rowHeight + districtGap;
            x = 0;
            rowHeight = 0;
        }
        // Shifts the origin so that the first column and row of the bounds land on x and rowTop.
        // With minColumn -1 and x 0 the origin is at 12, and cell -1 starts at 0.
        const QPointF origin(x - double(bounds.minColumn) * step, rowTop - double(bounds.minRow) * step);
        // All districts of a row share rowTop and so the top of their land, by which the city
        // groups them into rows. The rims take 1.4 from each side of districtGap, leaving 12.2
        // between neighbours.
        const QRectF land(x - islandRim, rowTop - islandRim, width + 2 * islandRim, height + 2 * islandRim);
        laid.append({district.key, district.title, origin, bounds, cells, land});
        x += width + districtGap;
        rowHeight = std::max(rowHeight, height);
        c = c + 1 == perRow ? 0 : c + 1;
    }
    return laid;
}

// Left and right edges add columns and so lock on width, top and bottom on height; the limit
// matches the one in grown.
QList<Edge> edges(const DistrictLayout& district)
{
    const Bounds& b = district.bounds;
    const qint64 columnsWide = b.maxColumn - b.minColumn + 1;
    const qint64 rowsHigh = b.maxRow - b.minRow + 1;
    // With an even number of columns the handle sits just past the middle: columns 0 to 3 give 2.
    const qint64 middleColumn = b.minColumn + columnsWide / 2;
    const qint64 middleRow = b.minRow + rowsHigh / 2;
    Edge left{Side::left, {}, {b.minColumn - 1, middleRow}, columnsWide > 3};
    Edge right{Side::right, {}, {b.maxColumn + 1, middleRow}, columnsWide > 3};
    Edge top{Side::top, {}, {middleColumn, b.minRow - 1}, rowsHigh > 3};
    Edge bottom{Side::bottom, {}, {middleColumn, b.maxRow + 1}, rowsHigh > 3};
    for (qint64 row = b.minRow; row <= b.maxRow; ++row) {
        left.cells.append({b.minColumn - 1, row});
        right.cells.append({b.maxColumn + 1, row});
    }
    for (qint64 column = b.minColumn; column <= b.maxColumn; ++column) {
        top.cells.append({column, b.minRow - 1});
        bottom.cells.append({column, b.maxRow + 1});
    }
    return {left, right, top, bottom};
}

// A band edgeStrip deep outside the land, as long as that side; the corners belong to no strip.
QRectF strip(const DistrictLayout& district, Side side)
{
    const QRectF& land = district.land;
    switch (side) {
    case Side::left:
        return {land.left() - edgeStrip, land.top(), edgeStrip, land.height()};
    case Side::right:
        return {land.right(), land.top(), edgeStrip, land.height()};
    case Side::top:
        return {land.left(), land.top() - edgeStrip, land.width(), edgeStrip};
    case Side::bottom:
        return {land.left(), land.bottom(), land.width(), edgeStrip};
    }
    return {};
}

// Three columns may become four, but four or more refuse, also when stored cells alone made the
// district that wide. Growing left or up lowers the minimum, so existing cells keep their numbers.
std::optional<Bounds> grown(const DistrictLayout& district, Side side)
{
    Bounds b = district.bounds;
    const bool wide = b.maxColumn - b.minColumn + 1 > districtLimit - 1;
    const bool high = b.maxRow - b.minRow + 1 > districtLimit - 1;
    switch (side) {
    case Side::left:
        if (wide)
            return std::nullopt;
        --b.minColumn;
        break;
    case Side::right:
        if (wide)
            return std::nullopt;
        ++b.maxColumn;
        break;
    case Side::top:
        if (high)
            return std::nullopt;
        --b.minRow;
        break;
    case Side::bottom:
        if (high)
            return std::nullopt;
        ++b.maxRow;
        break;
    }
    return b;
}

std::optional<Bounds> shrunk(const DistrictLayout& district, Cell cell)
{
    Bounds b = district.bounds;
    // A single cell is never removed, so a district keeps at least one plot of land.
    if (district.cells.contains(cell) || (b.minColumn == b.maxColumn && b.minRow == b.maxRow))
        return std::nullopt;
    const bool wide = b.minColumn < b.maxColumn;
    const bool high = b.minRow < b.maxRow;
    // Columns are tried before rows, which decides for a corner cell. In bounds (0, 0) to (1, 1)
    // with one space at (0, 0), cell (1, 1) removes column 1 and leaves both rows.
    if (wide && cell.column == b.minColumn && world_map::columnEmpty(district, cell.column)) {
        ++b.minColumn;
        return b;
    }
    if (wide && cell.column == b.maxColumn && world_map::columnEmpty(district, cell.column)) {
        --b.maxColumn;
        return b;
    }
    if (high && cell.row == b.minRow && world_map::rowEmpty(district, cell.row)) {
        ++b.minRow;
        return b;
    }
    if (high && cell.row == b.maxRow && world_map::rowEmpty(district, cell.row)) {
        --b.maxRow;
        return b;
    }
    return std::nullopt;
}

// Each gap lies just before a column or row other than the first: column 1 has it from 9 to 12
// past the origin. A district of one cell has no paths.
QList<QRectF> paths(const DistrictLayout& district)
{
    const QRectF& land = district.land;
    QList<QRectF> gaps;
    for (qint64 column = district.bounds.minColumn + 1; column <= district.bounds.maxColumn; ++column)
        gaps.append({district.origin.x() + double(column) * step - gap, land.top(), gap, land.height()});
    for (qint64 row = district.bounds.minRow + 1; row <= district.bounds.maxRow; ++row)
        gaps.append({land.left(), district.origin.y() + double(row) * step - gap, land.width(), gap});
    return gaps;
}

QPointF labelPoint(const DistrictLayout& district)
{
    return {district.land.center().x(), district.land.bottom()};
}

QString shortName(const QString& text)
{
    // Characters as the reader sees them: a letter with its accents is one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype cut = 0;
    while (finder.toNextBoundary() >= 0) {
        ++count;
        // Remembers where the 17th character ends, as a position in the string's own units, which
        // is what left() needs.
        if (count == 17)
            cut = finder.position();
    }
    // At 18 characters, 17 and the ellipsis would be no shorter, so cutting starts at 19.
    if (count < 19)
        return text;
    return text.left(cut) + QChar(0x2026);
}

// A word without a matching kind becomes `other`, so callers need not handle a failure.
PlotKind kind(const QString& spaceKind)
{
    return fromRaw<PlotKind>(spaceKind).value_or(PlotKind::other);
}

QString tone(const QString& spaceKind)
{
    // Built once, on the first call, and shared by later ones; kinds not listed get "wiki".
    static const QHash<QString, QString> tones{
        {"home", "home"}, {"dacha", "goals"}, {"trip", "wishlist"}, {"project", "garage"}, {"personal", "calendar"},
    };
    return tones.value(spaceKind, QStringLiteral("wiki"));
}

}  // namespace WorldMap
