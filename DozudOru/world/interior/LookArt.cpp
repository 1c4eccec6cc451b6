/*
 * Draws a preset's art from the shared cache and looks up its localised name.
 */
#include "DozudOru/world/interior/LookArt.h"

#include "ZazorWorld/look/LookArtCache.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintDevice>

namespace LookArt {

void paint(QPainter& painter, const QRectF& rect, LookPreset preset, LookSlot slot)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The size is in device pixels: a 100 by 50 rect at ratio 2 asks for 200 by 100.
    const QImage art = LookArtCache::shared().image(preset, slot, (rect.size() * ratio).toSize(), ratio);
    if (!art.isNull())
        painter.drawImage(rect.topLeft(), art);
}

QString title(LookPreset preset)
{
    return L10n::string(QStringLiteral("look.preset.") + toRaw(preset));
}

} // namespace LookArt
