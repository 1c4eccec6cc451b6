/*
 * Renders the caller's drawing into an off-screen image, runs it through Qt's drop shadow effect
 * in a temporary graphics scene, and draws the result back into the given area. The scene works in
 * device pixels, so lengths are multiplied by the device scale on the way in.
 */
#include "design-system/ui/BlurredShadow.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>

#include <cmath>

namespace blurred_shadow {

// Device pixels per point of the painter, its own scaling included.
double deviceScale(const QPainter& painter)
{
    const QTransform& m = painter.deviceTransform();
    // The determinant is the area scale, so its root is the length scale: doubling both axes gives
    // 4, hence 2. The floor keeps a collapsed transform from giving zero.
    return std::max(std::sqrt(std::abs(m.determinant())), 0.01);
}

}  // namespace blurred_shadow

void BlurredShadow::paint(QPainter& painter, const QRectF& area, const QColor& colour, double radius, QPointF offset,
                          const std::function<void(QPainter&)>& draw)
{
    const double k = blurred_shadow::deviceScale(painter);
    QImage picture((area.size() * k).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(k, k);
        // Lets draw() use the same coordinates as on the real painter.
        p.translate(-area.topLeft());
        p.setFont(painter.font());
        draw(p);
    }
    QGraphicsScene stage;
    QGraphicsPixmapItem* item = stage.addPixmap(QPixmap::fromImage(picture));
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(colour);
    // The effect's blur radius spans twice a shadow's radius.
    shadow->setBlurRadius(2 * radius * k);
    shadow->setOffset(offset * k);
    item->setGraphicsEffect(shadow);
    QImage shaded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shaded.fill(Qt::transparent);
    {
        QPainter p(&shaded);
        const QRectF whole(QPointF(0, 0), QSizeF(picture.size()));
        // Source and target are named so that pixels map one to one; the scene's default rectangle
        // could grow with the shadow and shrink the picture.
        stage.render(&p, whole, whole);
    }
    painter.drawImage(area, shaded);
}
