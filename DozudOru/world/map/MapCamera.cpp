/*
 * Maps points between picture and view, and sets a painter to the same mapping.
 */
#include "DozudOru/world/map/MapCamera.h"

#include <QtGui/QPainter>

QPointF MapCamera::toScreen(QPointF picture) const
{
    return {(picture.x() - box.left()) * scale + shift.width(), (picture.y() - box.top()) * scale + shift.height()};
}

QPointF MapCamera::toPicture(QPointF screen) const
{
    // Keeps a zero scale from dividing by zero.
    const double s = scale == 0 ? 1 : scale;
    return {(screen.x() - shift.width()) / s + box.left(), (screen.y() - shift.height()) / s + box.top()};
}

void MapCamera::apply(QPainter& painter) const
{
    // Points pass these in reverse order, box corner first and shift last, as in toScreen.
    painter.translate(shift.width(), shift.height());
    painter.scale(scale, scale);
    painter.translate(-box.left(), -box.top());
}
