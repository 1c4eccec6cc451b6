/*
 * Finds the furniture piece under a point by testing a padded screen box around each piece.
 * pieceAt makes one painter for the turn, skips the pieces whose box misses the point and keeps
 * the one with the greatest depth. Boxes are shifted and scaled as in RoomRules::viewPoint, so the
 * point must come in those same view coordinates.
 */
#include "DozudOru/world/room/RoomPieceHit.h"

#include "DozudOru/world/room/RoomRules.h"
#include "ZazorWorld/painter/WorldPainter.h"

#include <QtCore/QRectF>

namespace room_piece_hit {

// A floor point at a height as a point of the room picture at the scale.
QPointF screen(const WorldPainter& painter, double x, double y, double z, double scale)
{
    const QPointF p = painter.project(x, y, z);
    return {(p.x() - RoomRules::roomRect.left()) * scale, (p.y() - RoomRules::roomRect.top()) * scale};
}

QRectF hitBox(const WorldPainter& painter, const RoomKit::Piece& piece, double scale)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const RoomKit::Part& part : RoomKit::placement(piece, {0, 0})) {
        const double high = part.h + part.dz.value_or(0);
        const QPointF corners[] = {{part.dx, part.dy},
                                   {part.dx + part.w, part.dy},
                                   {part.dx, part.dy + part.d},
                                   {part.dx + part.w, part.dy + part.d}};
        for (const QPointF& corner : corners) {
            // Floor height is taken even for a part raised by dz, so the gap beneath it also
            // counts as a hit.
            for (const double z : {0.0, high}) {
                const QPointF at = screen(painter, corner.x(), corner.y(), z, scale);
                left = first ? at.x() : std::min(left, at.x());
                right = first ? at.x() : std::max(right, at.x());
                top = first ? at.y() : std::min(top, at.y());
                bottom = first ? at.y() : std::max(bottom, at.y());
                first = false;
            }
        }
    }
    // A piece without parts returns before the margin is added; otherwise it would leave a 12 by
    // 12 box at the origin that could be hit.
    if (first)
        return {};
    // The margin is added after scaling, so it stays 6 view points at any scale.
    return QRectF(QPointF(left, top), QPointF(right, bottom))
        .adjusted(-RoomPieceHit::margin, -RoomPieceHit::margin, RoomPieceHit::margin, RoomPieceHit::margin);
}

} // namespace room_piece_hit

namespace RoomPieceHit {

std::optional<QString> pieceAt(const RoomKit::Room& room, qint64 turn, double scale, QPointF point)
{
    const WorldPainter painter(turn, RoomRules::pivot);
    std::optional<QString> best;
    double bestDepth = 0;
    for (const RoomKit::Piece& piece : room.pieces) {
        if (!room_piece_hit::hitBox(painter, piece, scale).contains(point))
            continue;
        const QSizeF footprint = RoomKit::size(piece.kind, piece.turn);
        double depth = painter.project(piece.x + footprint.width() / 2, piece.y + footprint.height() / 2, 0).y();
        // The floor spans about 144 units of projected depth, so 1000 puts every flat piece behind
        // the standing ones: a rug at 100 becomes -900 and loses to a chair at 20.
        if (RoomKit::isFlat(piece.kind))
            depth -= 1000;
        // Strictly greater: on equal depth the earlier piece keeps the place.
        if (!best || depth > bestDepth) {
            best = piece.id;
            bestDepth = depth;
        }
    }
    return best;
}

} // namespace RoomPieceHit
