// Where things find room on the floor of a space room, and where its people stand.

#include "ZazorKit/scene/RoomKit.h"

#include <QtCore/QLineF>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace room_kit_placement {

using namespace RoomKit;

// Shares area: touching along an edge or at a corner is no overlap.
bool overlaps(const QRectF& a, const QRectF& b)
{
    // All four comparisons are strict. Spans 0 to 2 and 2 to 6 fail at 2 < 2, so furniture can
    // stand flush side by side.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

QPointF centre(const Cell& cell)
{
    return {double(cell.column) + 0.5, double(cell.row) + 0.5};
}

Cell cellOf(QPointF point)
{
    // floor rounds down where a plain cast would round towards zero: x of -0.2 gives column -1,
    // which is no cell of the floor, instead of column 0. A point on a border belongs to the cell
    // of the higher index.
    return {qint64(std::floor(point.x())), qint64(std::floor(point.y()))};
}

QPointF clamped(QPointF point)
{
    // Keeps points half a unit inside the walls, from 0.5 to 8.5, which are the centres of the
    // outermost cells.
    return {std::clamp(point.x(), 0.5, grid - 0.5), std::clamp(point.y(), 0.5, grid - 0.5)};
}

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

// The point itself when it lies in a free cell, else the centre of the
// nearest free cell (the earliest on a tie), else the point.
QPointF freeSpot(QPointF point, const QList<Cell>& free)
{
    // A point in a free cell is returned as it is, not moved to the cell's centre. With no free
    // cell the caller gets its point back, blocked or not.
    if (free.contains(cellOf(point)) || free.isEmpty())
        return point;
    QPointF best = centre(free.first());
    for (const Cell& cell : free) {
        if (distance(centre(cell), point) < distance(best, point))
            best = centre(cell);
    }
    return best;
}

// FNV-1a over UTF-16 code units, kept below 2^31 − 1 at each step.
quint32 hashOf(const QString& id, qint64 seed)
{
    // Just the low 32 bits of the seed count, so seeds 2^32 apart hash alike. An empty id returns
    // those bits unreduced.
    quint32 h = quint32(quint64(seed) & 0xFFFFFFFFu);
    for (QChar unit : id)
        h = quint32((quint64(h ^ unit.unicode()) * 16777619u) & 0xFFFFFFFFu) % 2147483647u;
    return h;
}

}  // namespace room_kit_placement

namespace RoomKit {

using namespace room_kit_placement;

bool fits(const Piece& piece)
{
    const QRectF footprint = rect(piece);
    // The far edges may equal the grid size: a sofa 4 deep fits at y 5 but not at 5.5.
    return footprint.left() >= 0 && footprint.top() >= 0 && footprint.right() <= grid && footprint.bottom() <= grid;
}

bool canPlace(const QList<Piece>& pieces, const Piece& candidate)
{
    if (!fits(candidate))
        return false;
    // A flat candidate still had to pass the bounds test above, but may share floor with anything.
    if (isFlat(candidate.kind))
        return true;
    const QRectF footprint = rect(candidate);
    for (const Piece& piece : pieces) {
        // Skipping its own id lets a piece be moved by less than its size without colliding with
        // where it stood. Two pieces sharing an id would ignore each other.
        if (piece.id == candidate.id || isFlat(piece.kind))
            continue;
        if (overlaps(rect(piece), footprint))
            return false;
    }
    return true;
}

// A cell is lost even when partly covered: a 1 × 1 piece at x 0.5 takes columns 0 and 1. The row
// by row order matters to callers, since freeSpot settles ties by it and spreadDwellers and
// strollTarget pick by index.
QList<Cell> freeCells(const QList<Piece>& pieces)
{
    QList<QRectF> blocked;
    for (const Piece& piece : pieces) {
        if (!isFlat(piece.kind))
            blocked.append(rect(piece));
    }
    QList<Cell> free;
    for (qint64 row = 0; row < qint64(grid); ++row) {
        for (qint64 column = 0; column < qint64(grid); ++column) {
            const QRectF cell(double(column), double(row), 1, 1);
            if (std::none_of(blocked.begin(), blocked.end(), [&](const QRectF& b) { return overlaps(b, cell); }))
                free.append({column, row});
        }
    }
    return free;
}

std::optional<Piece> place(const QList<Piece>& pieces, PieceKind kind)
{
    for (qint64 y = 0; y < qint64(grid); ++y) {
        for (qint64 x = 0; x < qint64(grid); ++x) {
            // canPlace skips pieces with the candidate's id, so the result needs its own id before
            // it joins a list that is passed here again.
            const Piece probe{QStringLiteral("probe"), kind, double(x), double(y), 0};
            if (canPlace(pieces, probe))
                return probe;
        }
    }
    return std::nullopt;
}

// Tries spots on growing rings and takes the first that passes, so the result is near the drop but
// not exactly the nearest. items must not hold the dropped item itself, or it would push itself
// away.
QPointF settleDrop(QPointF dropped, const QList<QPointF>& items, const QList<Piece>& pieces)
{
    const QList<Cell> free = freeCells(pieces);
    const QSet<Cell> freeSet(free.begin(), free.end());
    const QPointF c = clamped(dropped);
    // Rings 0.25 apart out to 9, each walked from the diagonal by angle.
    for (int ring = 0; ring <= 36; ++ring) {
        const double r = ring * 0.25;
        // Ring 0 is the point itself. Further out the count grows with the radius, 3 at 0.25 and
        // 12 at 1, which keeps neighbours about half a unit apart along the ring.
        const int n = ring == 0 ? 1 : int(std::ceil(12 * r));
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n + std::numbers::pi / 4;
            const QPointF candidate(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (candidate.x() < 0.5 || candidate.x() > grid - 0.5 || candidate.y() < 0.5 || candidate.y() > grid - 0.5)
                continue;
            if (!freeSet.contains(cellOf(candidate)))
                continue;
            if (std::any_of(items.begin(), items.end(),
                            [&](const QPointF& item) { return distance(item, candidate) < itemGap; }))
                continue;
            return candidate;
        }
    }
    // When no spot keeps the gap, the item gap is given up and a free cell is enough.
    return freeSpot(c, free);
}

QMap<QString, QPointF> shoveAside(QPointF point, const QMap<QString, QPointF>& others, const QList<Piece>& pieces)
{
    const QList<Cell> free = freeCells(pieces);
    QMap<QString, QPointF> moved;
    for (auto it = others.begin(); it != others.end(); ++it) {
        const double dist = distance(point, it.value());
        if (dist >= dwellerGap)
            continue;
        // Below 0.001 there is no usable direction and the division could be by zero, so a fixed
        // diagonal push of length 0.9 steps in. Otherwise a dweller at (4.3, 4) pushed from (4, 4)
        // goes to (4.9, 4).
        const QPointF push = dist < 0.001 ? QPointF(0.6363961030678928, 0.6363961030678928)
                                          : (it.value() - point) / dist * 0.9;
        // Each one is moved without regard to the rest. Clamping last stays within the cell
        // freeSpot chose, as it shifts a point on the floor by at most half a unit towards the
        // outer cell's centre.
        moved.insert(it.key(), clamped(freeSpot(point + push, free)));
    }
    return moved;
}

QList<QPointF> spreadDwellers(const QStringList& ids, const QList<Piece>& pieces, qint64 seed)
{
    const QList<Cell> free = freeCells(pieces);
    QList<QPointF> points;
    // Everyone gets the middle of the floor here, which also keeps the modulo below from dividing
    // by zero.
    if (free.isEmpty()) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            points.append({grid / 2, grid / 2});
        return points;
    }
    const qsizetype count = free.size();
    QSet<qsizetype> taken;
    for (const QString& id : ids) {
        qsizetype k = qsizetype(hashOf(id, seed) % quint32(count));
        // Steps on to the next free cell, wrapping at the end, so with 3 cells a taken 2 leads to
        // 0. Once all are taken, count steps lead back to the hashed cell, which is then shared.
        // Earlier ids choose first, so their order affects the result.
        for (qsizetype probes = 0; taken.contains(k) && probes < count; ++probes)
            k = (k + 1) % count;
        taken.insert(k);
        points.append(centre(free.at(k)));
    }
    return points;
}

std::optional<QPointF> strollTarget(QPointF from, const QList<Piece>& pieces, qint64 seed)
{
    QList<QPointF> near;
    for (const Cell& cell : freeCells(pieces)) {
        const QPointF c = centre(cell);
        const double d = std::max(std::abs(c.x() - from.x()), std::abs(c.y() - from.y()));
        // d is the larger of the two axis distances. A centre is at most 0.5 from points of its
        // own cell, so 0.6 rules that cell out; from (4.5, 4.5) columns and rows 2 to 6 remain, at
        // most 24 cells. Pieces in between are not looked at.
        if (d > 0.6 && d <= 2.5)
            near.append(c);
    }
    if (near.isEmpty())
        return std::nullopt;
    // Negating as unsigned avoids the overflow that the lowest qint64 would cause. Seeds 7 and -7
    // choose the same cell.
    const quint64 magnitude = seed < 0 ? quint64(0) - quint64(seed) : quint64(seed);
    return near.at(qsizetype(magnitude % quint64(near.size())));
}

}  // namespace RoomKit
