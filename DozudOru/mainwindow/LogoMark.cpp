#include "DozudOru/mainwindow/LogoMark.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

LogoMark::LogoMark(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void LogoMark::paint(QPainter& painter, QPointF origin, qreal side)
{
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);

    // The roof: an open chevron with round caps and joins.
    QPainterPath roof;
    roof.moveTo(0.12 * side, 0.67 * side);
    roof.lineTo(0.50 * side, 0.29 * side);
    roof.lineTo(0.88 * side, 0.67 * side);
    QPen pen(Theme::primary().current(), 0.15 * side, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roof);

    // The diamond: a rounded square turned 45 degrees about its own centre,
    // standing 0.16 of the side below the centre of the mark.
    const qreal square = 0.24 * side;
    painter.translate(0.5 * side, 0.5 * side + 0.16 * side);
    painter.rotate(45);
    const QRectF diamond(-square / 2, -square / 2, square, square);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::accent().current());
    painter.drawPath(ContinuousRoundedRect::path(diamond, 0.06 * side));
    painter.restore();
}

void LogoMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), qMin(width(), height()));
}
