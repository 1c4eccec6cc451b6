#include "DozudOru/islands/IslandCard.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace island_card {

constexpr qreal radius = 18;

QPainterPath shape(const QRect& rect)
{
    return ContinuousRoundedRect::path(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius);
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

void IslandCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = island_card::shape(rect());
    painter.fillPath(shape, Theme::surface().current());
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}
