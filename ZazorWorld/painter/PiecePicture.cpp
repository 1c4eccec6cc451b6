/*
 * Draws one furniture kind to fill a canvas: paint() builds a one-piece room, sorts its parts from
 * far to near and draws them under the transform from fit().
 */
#include "ZazorWorld/painter/PiecePicture.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace PiecePicture {

QTransform fit(QSizeF canvas, const QRectF& box)
{
    // An empty box would divide by zero below, so it gets the identity transform.
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    const double s = std::min(canvas.width() / box.width(), canvas.height() / box.height());
    // Qt applies the last call first: the box's corner moves to the origin, then it is scaled,
    // then centred. A 50 by 20 box on a 100 by 60 canvas gets s = 2 and offsets 0 and 10.
    QTransform transform;
    transform.translate((canvas.width() - box.width() * s) / 2, (canvas.height() - box.height() * s) / 2);
    transform.scale(s, s);
    transform.translate(-box.left(), -box.top());
    return transform;
}

void paint(QPainter& painter, QSizeF canvas, RoomKit::PieceKind kind, const WorldPainter::Palette& paint)
{
    const WorldPainter painterOfRoom(0, QPointF(0, 0));
    RoomKit::Room room;
    room.style = RoomKit::defaultStyle;
    room.pieces = {{QStringLiteral("preview"), kind, 0, 0, 0}};
    QList<WorldPainter::Furniture> entries = WorldPainter::furniture(room, paint, QPointF(0, 0));
    // Back to front by where each part's footprint centre lies on screen.
    const auto depth = [&painterOfRoom](const WorldPainter::Furniture& entry) {
        const RoomKit::Part& part = entry.part;
        return painterOfRoom.project(part.dx + part.w / 2, part.dy + part.d / 2, 0).y();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&depth](const auto& a, const auto& b) { return depth(a) < depth(b); });
    painter.save();
    // Combined with the caller's transform rather than replacing it.
    painter.setTransform(fit(canvas, RoomKit::box(kind)), true);
    for (const WorldPainter::Furniture& entry : entries)
        painterOfRoom.drawFurniture(painter, entry);
    painter.restore();
}

}  // namespace PiecePicture
