/*
 * Paints a room in a projected view: a floor slab with a checker, two walls, a window, an edit
 * grid and furniture; it also works out spots for items. drawRoom runs drawBackdrop for what lies
 * underneath, then drawDepthOrdered for what stands up, and both get their coloured parts from
 * furniture(). Nothing tests depth per pixel, so paint order alone decides what covers what.
 * Positions are room units offset by the origin, with z upward, until project() turns them into
 * painter coordinates.
 */
#include "ZazorWorld/painter/WorldPainter.h"

#include "design-system/ColorMix.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace world_painter_room {

constexpr double slabBottom = -0.35;
constexpr double checkerZ = 0.01;
constexpr double checkerOpacity = 0.55;
constexpr double wallCap = 0.35;
constexpr double frontWallOpacity = 0.22;
constexpr double gridZ = 0.04;
constexpr double outlineZ = 0.06;
constexpr double flatZ = 0.02;
constexpr double fadedPiece = 0.75;

// Candidate item spots along each axis.
constexpr double spotStart = 1.4;
constexpr double spotStep = 1.35;
constexpr double spotEnd = 7.8;
constexpr double spotClearance = 0.5;
// Equal to the 5 × 5 candidates the values above give, so a smaller step or a larger end would
// make this limit start dropping spots from the last rows.
constexpr qsizetype spotLimit = 25;

} // namespace world_painter_room

void WorldPainter::floor(QPainter& painter, const QColor& color, const QColor& alternate, QPointF origin) const
{
    using namespace world_painter_room;
    const double ox = origin.x();
    const double oy = origin.y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The sides start at z -0.35 and rise 0.35, so they end exactly at the top face filled next,
    // at z 0.
    sides(painter, color, ox, oy, slabBottom, roomSide, roomSide, -slabBottom);
    painter.fillPath(polygon({{ox, oy, 0}, {ox + roomSide, oy, 0}, {ox + roomSide, oy + roomSide, 0}, {ox, oy + roomSide, 0}}),
                     color);
    painter.restore();
    for (int i = 0; i < int(roomSide); ++i) {
        for (int j = 0; j < int(roomSide); ++j) {
            // Squares with an even sum keep the base colour: (0, 0) stays plain and (0, 1) gets
            // the see-through alternate.
            if ((i + j) % 2 == 1)
                tile(painter, alternate, ox + i, oy + j, 1, 1, checkerZ, checkerOpacity);
        }
    }
}

void WorldPainter::walls(QPainter& painter, const QColor& color, QPointF origin, double height) const
{
    using namespace world_painter_room;
    const double ox = origin.x();
    const double oy = origin.y();
    const QPointF centre = project(ox + roomSide / 2, oy + roomSide / 2, 0);
    struct Wall {
        QPointF end;
        QPointF mid;
        QPointF capStart;
        QPointF capEnd;
    };
    // Both walls start at the origin corner, one along x and one along y. Their caps reach
    // outward, away from the floor, so the inner edge of the cap stays in line with the wall's
    // face.
    const Wall both[] = {
        {{ox + roomSide, oy}, {ox + roomSide / 2, oy}, {ox, oy - wallCap}, {ox + roomSide, oy - wallCap}},
        {{ox, oy + roomSide}, {ox, oy + roomSide / 2}, {ox - wallCap, oy}, {ox - wallCap, oy + roomSide}},
    };
    const QColor cap = ColorMix::towardBlack(color, 0.14);
    for (const Wall& wall : both) {
        const QPointF mid = project(wall.mid.x(), wall.mid.y(), 0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Painter y grows downward, so a wall whose foot is projected below the room's centre
        // stands in front of the room. It is faded so the inside shows through, and the save and
        // restore around each wall keep the fade from reaching the next one.
        if (mid.y() > centre.y())
            painter.setOpacity(painter.opacity() * frontWallOpacity);
        painter.fillPath(polygon({{ox, oy, 0}, {wall.end.x(), wall.end.y(), 0}, {wall.end.x(), wall.end.y(), height},
                                  {ox, oy, height}}),
                         ColorMix::towardBlack(color, mid.x() < centre.x() ? 0.1 : 0.03));
        painter.fillPath(polygon({{ox, oy, height}, {wall.end.x(), wall.end.y(), height},
                                  {wall.capEnd.x(), wall.capEnd.y(), height}, {wall.capStart.x(), wall.capStart.y(), height}}),
                         cap);
        painter.restore();
    }
}

QPainterPath WorldPainter::wallRect(double wallY, double left, double bottom, double right, double top) const
{
    return polygon({{left, wallY, bottom}, {right, wallY, bottom}, {right, wallY, top}, {left, wallY, top}});
}

// Lies in the plane of the wall along x, so it has to be painted after walls().
void WorldPainter::window(QPainter& painter, QPointF origin) const
{
    using namespace world_painter_room;
    const double ox = origin.x();
    const double oy = origin.y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The same test walls() applies to this wall; the two must agree, or a solid window would hang
    // on a faded wall.
    if (project(ox + roomSide / 2, oy, 0).y() > project(ox + roomSide / 2, oy + roomSide / 2, 0).y())
        painter.setOpacity(painter.opacity() * frontWallOpacity);
    const QColor frame = Theme::floorDark().current();
    painter.fillPath(wallRect(oy, ox + 2.9, 1.85, ox + 6.9, 4.55), ColorMix::towardBlack(frame, 0.2));

    const QPainterPath glass = wallRect(oy, ox + 3.2, 2.2, ox + 6.6, 4.2);
    painter.save();
    // Intersecting keeps whatever clip the caller has set, and the inner restore drops the glass
    // clip before the bars are painted.
    painter.setClipPath(glass, Qt::IntersectClip);
    painter.fillPath(glass, Theme::sky().current());
    QPainterPath hill;
    // The radii are in painter units, not room units, so the hill keeps its shape whatever the
    // projection does; the clip cuts off what passes the glass.
    hill.addEllipse(project(ox + 4.9, oy, 2.6), 44, 16);
    painter.fillPath(hill, Theme::grass().current());
    painter.fillPath(polygon({{ox + 3.2, oy, 2.2}, {ox + 4.73, oy, 4.2}, {ox + 5.58, oy, 4.2}, {ox + 3.2, oy, 3.2}}),
                     QColor::fromRgbF(1, 1, 1, 0.2f));
    painter.restore();

    painter.fillPath(wallRect(oy, ox + 4.81, 2.2, ox + 4.99, 4.2), frame);
    painter.fillPath(wallRect(oy, ox + 3.2, 3.23, ox + 6.6, 3.37), frame);
    painter.restore();
}

QList<WorldPainter::Furniture> WorldPainter::furniture(const RoomKit::Room& room, const Palette& palette,
                                                       QPointF origin)
{
    QList<Furniture> entries;
    for (const RoomKit::Piece& piece : room.pieces) {
        // One piece may give several parts. The index in the entry's id tells them apart, while
        // the piece's own id is kept beside it so that drawDepthOrdered can fade a piece as a
        // whole.
        const QList<RoomKit::Part> parts = RoomKit::placement(piece, origin);
        for (qsizetype j = 0; j < parts.size(); ++j) {
            const RoomKit::Part& part = parts[j];
            std::optional<QColor> cap;
            if (part.cap)
                cap = palette.value(part.cap->tone);
            entries.append({piece.id + QLatin1Char('-') + QString::number(j), piece.id, part, palette.value(part.tone),
                            cap});
        }
    }
    return entries;
}

QList<QPointF> WorldPainter::freeSpots(const QList<Furniture>& furniture, QPointF origin)
{
    using namespace world_painter_room;
    // A standing part blocks its footprint widened by 0.5 on each side, edges excluded: with dx 2
    // and w 1 the blocked x runs from 1.5 to 3.5, so 2.75 is out and 1.4 is free. Flat parts block
    // nothing.
    auto blocked = [&](double px, double py) {
        return std::any_of(furniture.begin(), furniture.end(), [&](const Furniture& f) {
            const RoomKit::Part& p = f.part;
            return !p.flat && p.dx - spotClearance < px && px < p.dx + p.w + spotClearance &&
                   p.dy - spotClearance < py && py < p.dy + p.d + spotClearance;
        });
    };
    QList<QPointF> spots;
    // Counted in steps so that rounding never drops the last candidate.
    const int steps = int((spotEnd - spotStart) / spotStep + 1e-9);
    for (int row = 0; row <= steps; ++row) {
        for (int column = 0; column <= steps; ++column) {
            const QPointF at(origin.x() + spotStart + spotStep * column, origin.y() + spotStart + spotStep * row);
            if (!blocked(at.x(), at.y()) && spots.size() < spotLimit)
                spots.append(at);
        }
    }
    return spots;
}

// Gives a place by index alone, without looking at furniture and without adding an origin, unlike
// freeSpots. Negative indexes count as 0.
QPointF WorldPainter::fallbackSpot(qint64 index)
{
    const qint64 n = std::max<qint64>(index, 0);
    // The first twenty fill rows of five: index 7 is column 2 of row 1, at (4.7, 4.15).
    if (n < 20)
        return {1.6 + 1.55 * double(n % 5), 2.6 + 1.55 * double(n / 5)};
    // Later ones are packed closely in rows of three, going back from (7.4, 7.4): index 24 gives k
    // 4 and lands at (7.05, 7.1).
    const qint64 k = n - 20;
    return {7.4 - 0.35 * double(k % 3), 7.4 - 0.3 * double(k / 3)};
}

void WorldPainter::drawFurniture(QPainter& painter, const Furniture& entry) const
{
    using namespace world_painter_room;
    const RoomKit::Part& p = entry.part;
    if (p.flat) {
        tile(painter, entry.color, p.dx, p.dy, p.w, p.d, flatZ, p.opacity.value_or(1));
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Each fill is faded on its own (the sides show through one another).
    if (p.opacity)
        painter.setOpacity(painter.opacity() * *p.opacity);
    box(painter, entry.color, p.dx, p.dy, p.dz.value_or(0), p.w, p.d, p.h);
    if (p.cap && entry.capColor) {
        QColor cap = *entry.capColor;
        // The cap's own opacity goes into its colour and the part's is already on the painter, so
        // they multiply: 0.8 on a part of 0.5 leaves 0.4.
        cap.setAlphaF(float(cap.alphaF() * p.cap->opacity.value_or(1)));
        QPainterPath disc;
        // Only the centre is projected; the radius is in painter units, so the cap is round in
        // painter coordinates.
        disc.addEllipse(project(p.dx + p.cap->dx, p.dy + p.cap->dy, p.cap->dz), p.cap->r, p.cap->r);
        painter.fillPath(disc, cap);
    }
    painter.restore();
}

void WorldPainter::editGrid(QPainter& painter, const RoomKit::Room& room, QPointF origin,
                            const std::optional<QString>& picked) const
{
    using namespace world_painter_room;
    const double ox = origin.x();
    const double oy = origin.y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor line = Theme::borderStrongSoft().current();
    line.setAlphaF(float(line.alphaF() * 0.7));
    painter.setPen(QPen(line, 0.5));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < int(roomSide); ++i) {
        for (int j = 0; j < int(roomSide); ++j)
            painter.drawPath(polygon({{ox + i, oy + j, gridZ}, {ox + i + 1, oy + j, gridZ}, {ox + i + 1, oy + j + 1, gridZ},
                                      {ox + i, oy + j + 1, gridZ}}));
    }
    // An id that matches no piece leaves just the grid.
    if (picked) {
        const QColor primary = Theme::primary().current();
        QColor fill = primary;
        fill.setAlphaF(float(primary.alphaF() * 0.18));
        for (const RoomKit::Piece& piece : room.pieces) {
            if (piece.id != *picked)
                continue;
            // The size depends on the turn, so the outline follows the piece as it is placed.
            const QSizeF size = RoomKit::size(piece.kind, piece.turn);
            const double x = ox + piece.x;
            const double y = oy + piece.y;
            const QPainterPath outline = polygon({{x, y, outlineZ}, {x + size.width(), y, outlineZ},
                                                  {x + size.width(), y + size.height(), outlineZ},
                                                  {x, y + size.height(), outlineZ}});
            painter.fillPath(outline, fill);
            painter.strokePath(outline, QPen(primary, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        }
    }
    painter.restore();
}

void WorldPainter::drawRoom(QPainter& painter, const QString& kind, const RoomKit::Room& room, const QColor& vivid,
                            const QColor& ink, const QList<Extra>& extras, QPointF origin, bool grid,
                            const std::optional<QString>& picked) const
{
    drawBackdrop(painter, kind, room, vivid, ink, origin, grid, picked);
    drawDepthOrdered(painter, room, vivid, ink, extras, origin, grid, picked);
}

void WorldPainter::drawBackdrop(QPainter& painter, const QString& kind, const RoomKit::Room& room, const QColor& vivid,
                                const QColor& ink, QPointF origin, bool grid, const std::optional<QString>& picked) const
{
    const auto [floorColor, alternate] = floorColors(room.style.floor);
    floor(painter, floorColor, alternate, origin);
    // This kind has a floor but no walls, and so no window either.
    if (kind != QLatin1String("dacha")) {
        walls(painter, wallColor(room.style.walls), origin, wallHeight);
        window(painter, origin);
    }
    if (grid)
        editGrid(painter, room, origin, picked);
    // Flat parts come after the grid and therefore cover it and the outline; standing parts are
    // left to drawDepthOrdered.
    for (const Furniture& entry : furniture(room, palette(vivid, ink), origin)) {
        if (entry.part.flat)
            drawFurniture(painter, entry);
    }
}

void WorldPainter::drawDepthOrdered(QPainter& painter, const RoomKit::Room& room, const QColor& vivid,
                                    const QColor& ink, const QList<Extra>& extras, QPointF origin, bool grid,
                                    const std::optional<QString>& picked) const
{
    using namespace world_painter_room;
    const bool fading = grid && picked.has_value();
    QList<Extra> ordered;
    for (const Furniture& entry : furniture(room, palette(vivid, ink), origin)) {
        if (entry.part.flat)
            continue;
        const RoomKit::Part& p = entry.part;
        // Depth is the projected y of the footprint's centre, and extras must give theirs in the
        // same measure to sort correctly among the parts.
        const double depth = project(p.dx + p.w / 2, p.dy + p.d / 2, 0).y();
        const bool faded = fading && entry.pieceId != *picked;
        // The entry is captured by value because the list it belongs to is gone when the drawing
        // runs, after the loop. The fade multiplies with the part's own opacity.
        ordered.append({depth, [this, entry, faded](QPainter& context) {
                            context.save();
                            if (faded)
                                context.setOpacity(context.opacity() * fadedPiece);
                            drawFurniture(context, entry);
                            context.restore();
                        }});
    }
    ordered.append(extras);
    // Lower depth is farther away and painted first. The sort is stable and extras were appended
    // last, so at equal depth an extra covers the furniture.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Extra& a, const Extra& b) { return a.depth < b.depth; });
    for (const Extra& extra : ordered) {
        if (extra.draw)
            extra.draw(painter);
    }
}
