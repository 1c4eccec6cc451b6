#include "DozudOruWidgets/art/IslandArt.h"

#include <QtGui/QPainter>

IslandArt::IslandArt(std::optional<WidgetSnapshot::Island> island, std::optional<QRect> crop, QWidget* parent)
    : QWidget(parent), picture_(image(island, crop))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::optional<QImage> IslandArt::image(const std::optional<WidgetSnapshot::Island>&, const std::optional<QRect>&)
{
    return std::nullopt;
}

void IslandArt::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), *picture_);
}
