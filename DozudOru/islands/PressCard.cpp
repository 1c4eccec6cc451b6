/*
 * Paints a card behind the button's label, reading the colours at paint time so that a repaint
 * picks up their current values.
 */
#include "DozudOru/islands/PressCard.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"

#include <QtGui/QPainter>

PressCard::PressCard(const DynamicColor& fill, std::optional<DynamicColor> border, qreal radius,
                     std::function<void()> action, QWidget* parent)
    : PressButton(std::move(action), parent), fill_(fill), border_(std::move(border)), radius_(radius)
{
    PaintedFill::declare(this, fill_);
    // The ring keeps to the card's full bounds and its own radius; paintEvent moves the fill, not
    // the ring.
    setRingShape([radius](const QRectF& bounds) { return FocusRingOverlay::Outline{bounds, radius}; });
}

void PressCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool ring = showsFocusRing();
    // A border is drawn on the half-pixel, so that its line is sharp.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Face and radius change together, so that the corners of the drawn-in fill fit its smaller
    // size.
    const QRectF face = ring ? FocusRing::fillRect(outer) : outer;
    const qreal radius = ring ? FocusRing::fillRadius(radius_) : radius_;
    painter.setPen(border_ ? QPen(border_->current(), 1) : QPen(Qt::NoPen));
    painter.setBrush(fill_.current());
    painter.drawPath(ContinuousRoundedRect::path(face, radius));
}
