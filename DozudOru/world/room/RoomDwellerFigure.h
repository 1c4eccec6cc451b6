#pragma once

#include "DozudOru/world/room/RoomDweller.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <optional>

class QPainter;

// A dweller of a space's room as a small figure standing on its floor
// point: a ground shadow, the drawn person or pet (raised while held,
// rocking with its badges while it walks) in the look the pixel world
// switch chooses, and the badges of its presence mode and mood.
// Sizes follow the room scale; an away member is drawn faded.
namespace RoomDwellerFigure {

// The figure's own width and height at the scale.
QSizeF size(const RoomDweller& dweller, double scale);
// The rectangle that takes presses, around the floor point `at`.
QRectF frame(const RoomDweller& dweller, QPointF at, double scale);
// The shadow on the floor, which stays still while the figure rocks.
void paintShadow(QPainter& painter, const RoomDweller& dweller, QPointF at, double scale, bool held);
// The figure with its badges over it. `rock` is the angle in degrees about
// the figure's bottom centre, by which both turn; `pixel` draws the pixel
// sprite in place of the drawn figure; either is drawn at the moment `t` of
// the room's figure clock (FigureArt; none: still).
void paintFigure(QPainter& painter, const RoomDweller& dweller, QPointF at, double scale, bool held, double rock,
                 bool pixel, std::optional<qint64> t = std::nullopt);
// The shadow, then the figure.
void paint(QPainter& painter, const RoomDweller& dweller, QPointF at, double scale, bool held, double rock,
           bool pixel, std::optional<qint64> t = std::nullopt);
// The name, or where the person is ("Ann is working").
QString label(const RoomDweller& dweller);

} // namespace RoomDwellerFigure
