/*
 * Strokes one or two check marks as paths of three points, and restores the painter's state for
 * the caller.
 */
#include "DozudOru/talk/bubbles/TalkTicks.h"

#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace TalkTicks {

void paint(QPainter& painter, const QPointF& topLeft, bool read)
{
    const double h = height;
    auto tick = [&](double shift) {
        QPainterPath path;
        path.moveTo(topLeft + QPointF(0.8 + shift, 0.55 * h));
        path.lineTo(topLeft + QPointF(3.6 + shift, h - 1));
        path.lineTo(topLeft + QPointF(9.6 + shift, 1));
        return path;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen((read ? Theme::accent() : Theme::textMuted()).current(), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick(0));
    // The second tick ends at x = 9.6 + 4.6 = 14.2; with half the pen width, 0.7, it reaches 14.9
    // and stays inside the width of 15.
    if (read)
        painter.drawPath(tick(4.6));
    painter.restore();
}

}  // namespace TalkTicks
