#pragma once

#include "ZazorWorld/painter/WorldPainter.h"

#include <QtCore/QSizeF>
#include <QtGui/QTransform>

class QPainter;

// One kind of furniture drawn on its own, as the room editor's catalogue
// shows it: the kind alone in an unturned one-piece room of the default
// style, its parts back to front, as large as the canvas allows with its
// proportions kept and centred in the direction left over. The world
// painter draws it, so a tile looks as the piece will look in a room.
namespace PiecePicture {

// Maps drawing units to the canvas: the kind's drawing bounds `box` scaled
// by the smaller of the two ratios and centred.
QTransform fit(QSizeF canvas, const QRectF& box);

void paint(QPainter& painter, QSizeF canvas, RoomKit::PieceKind kind, const WorldPainter::Palette& paint);

}  // namespace PiecePicture
