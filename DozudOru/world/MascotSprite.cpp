/*
 * Loads the mascot's sprite once and paints it with hard pixel edges, the painting drawing on the
 * same kept image.
 */
#include "DozudOru/world/MascotSprite.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtGui/QPainter>

namespace MascotSprite {

const QImage& idle()
{
    // Filled by the first call and kept: a null image from that call stays null for later ones.
    static const QImage sprite = [] {
        const WorldAtlas* atlas = WorldAtlas::bundled();
        return atlas ? atlas->image(QStringLiteral("vovuvado/idle")) : QImage();
    }();
    return sprite;
}

void paintIdle(QPainter& painter, const QRectF& frame)
{
    const QImage& sprite = idle();
    if (sprite.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(frame, sprite);
    painter.restore();
}

}  // namespace MascotSprite
