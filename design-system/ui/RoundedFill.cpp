/*
 * Paints one rounded shape over the whole widget, its colours resolved at each paint, while the
 * setters only store state and ask for a repaint.
 */
#include "design-system/ui/RoundedFill.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"

#include <QtGui/QPainter>

RoundedFill::RoundedFill(std::optional<DynamicColor> color, double radius, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), radius_(radius)
{
    if (color_)
        PaintedFill::declare(this, *color_);
}

void RoundedFill::setOutline(DynamicColor outline)
{
    outline_ = std::move(outline);
    update();
}

void RoundedFill::setSquareBottom(bool square)
{
    squareBottom_ = square;
    update();
}

void RoundedFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outline_ ? QPen(outline_->current(), 1) : QPen(Qt::NoPen));
    painter.setBrush(color_ ? QBrush(color_->current()) : QBrush(Qt::NoBrush));
    // The pen straddles the path: at a width of 100 the path runs from 0.5 to 99.5, so the stroke
    // fills 0 to 100 uncut.
    const QRectF area = outline_ ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    // A capsule 40 high gets radius 20, measured before any lengthening for a square bottom.
    const double radius = radius_ > 0 ? radius_ : area.height() / 2;
    // The bottom corners fall below the widget and are cut off.
    if (squareBottom_)
        painter.setClipRect(rect());
    painter.drawPath(ContinuousRoundedRect::path(squareBottom_ ? area.adjusted(0, 0, 0, radius) : area, radius));
}
