/*
 * Takes the widget's rendering as one pixmap, swaps each visible pixel for its grey and draws the
 * result back at reduced opacity. The optional callback then paints on top.
 */
#include "design-system/ui/GreyFade.h"

#include "design-system/ColorMix.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>

GreyFade::GreyFade(double opacity, QObject* parent, Over over)
    : QGraphicsEffect(parent), opacity_(opacity), over_(std::move(over))
{
}

void GreyFade::draw(QPainter* painter)
{
    // Kept for the callback, which draws in the widget's coordinates, while the picture is placed
    // in device coordinates.
    const QTransform placed = painter->worldTransform();
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    // A card holds few colours beyond the edges of its text: each is
    // turned once.
    QHash<QRgb, QRgb> turned;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Fully transparent pixels stay as they are.
            if (qAlpha(pixel) == 0)
                continue;
            auto found = turned.constFind(pixel);
            if (found == turned.constEnd())
                found = turned.insert(pixel, ColorMix::grey(QColor::fromRgba(pixel)).rgba());
            line[x] = *found;
        }
    }
    image.setDevicePixelRatio(source.devicePixelRatio());
    painter->save();
    painter->setWorldTransform(QTransform());
    // Multiplied, so an opacity already on the painter still counts: 0.5 with an opacity_ of 0.4
    // gives 0.2.
    painter->setOpacity(painter->opacity() * opacity_);
    painter->drawImage(offset, image);
    painter->restore();
    if (over_) {
        painter->save();
        painter->setWorldTransform(placed);
        over_(*painter);
        painter->restore();
    }
}
