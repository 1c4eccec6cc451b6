#include "DozudOru/world/interior/LookArt.h"

#include "ZazorWorld/look/LookArtCache.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>

LookArt::LookArt(LookPreset preset, LookSlot slot, QWidget* parent) : QWidget(parent), preset_(preset), slot_(slot)
{
    setAccessibleName(QString());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LookArt::setPreset(LookPreset preset)
{
    preset_ = preset;
    update();
}

QString LookArt::title(LookPreset preset)
{
    return L10n::string(QStringLiteral("look.preset.") + toRaw(preset));
}

void LookArt::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QImage art = LookArtCache::shared().image(preset_, slot_, pixels, ratio);
    if (art.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), art);
}
