#include "DozudOru/assistant/cards/IslandBar.h"

#include "design-system/ContinuousRoundedRect.h"

#include <QtGui/QPainter>

namespace island_bar {

constexpr int width = 4;
constexpr double radius = 2;

}  // namespace island_bar

IslandBar::IslandBar(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color))
{
    setFixedWidth(island_bar::width);
    // As tall as the row it stands in, asking for no height of its own.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void IslandBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()), island_bar::radius), color_);
}
