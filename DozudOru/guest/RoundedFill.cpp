/*
 * Fills the widget's whole area with a borderless smooth-cornered shape, reading the colour afresh
 * at each paint and declaring it to PaintedFill once on construction.
 */
#include "DozudOru/guest/RoundedFill.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"

#include <QtGui/QPainter>

RoundedFill::RoundedFill(DynamicColor color, double radius, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), radius_(radius)
{
    PaintedFill::declare(this, color_);
}

void RoundedFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_.current());
    const QRectF area(rect());
    // With radius 0, a widget 40 high gets 20.
    const double radius = radius_ > 0 ? radius_ : area.height() / 2;
    painter.drawPath(ContinuousRoundedRect::path(area, radius));
}
