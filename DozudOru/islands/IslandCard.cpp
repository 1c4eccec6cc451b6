/*
 * Paints a rounded card behind a vertical stack of widgets and gives those widgets the card's
 * shape in their own coordinates. The card does not clip its children: a row calls shapeFor or
 * clipped when it paints.
 */
#include "DozudOru/islands/IslandCard.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace island_card {

constexpr qreal radius = 18;

QPainterPath shape(const QRect& rect)
{
    // The half-point inset centres the one-point stroke within the outermost row of points, so
    // none of it falls outside the widget.
    return ContinuousRoundedRect::path(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius);
}

// Within the border: what the card holds stays under its stroke.
QPainterPath inner(const QRect& rect)
{
    return ContinuousRoundedRect::path(QRectF(rect).adjusted(1, 1, -1, -1), radius - 1);
}

} // namespace island_card

IslandCard::IslandCard(QWidget* parent) : QWidget(parent), stack_(new QVBoxLayout(this))
{
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(0);
}

void IslandCard::addWidget(QWidget* widget)
{
    stack_->addWidget(widget);
}

QPainterPath IslandCard::shapeFor(const QWidget* inside)
{
    for (const QWidget* at = inside ? inside->parentWidget() : nullptr; at; at = at->parentWidget()) {
        // The path is moved by the row's offset: for a row at (0, 50) in the card it shifts by (0,
        // -50).
        if (const auto* card = qobject_cast<const IslandCard*>(at))
            return island_card::inner(card->rect()).translated(-QPointF(inside->mapTo(card, QPoint(0, 0))));
    }
    return QPainterPath();
}

QPainterPath IslandCard::clipped(const QWidget* inside, const QPainterPath& path)
{
    const QPainterPath card = shapeFor(inside);
    return card.isEmpty() ? path : path.intersected(card);
}

void IslandCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = island_card::shape(rect());
    // Filled before the stroke, or the fill would cover the border's inner half.
    painter.fillPath(shape, Theme::surface().current());
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}
