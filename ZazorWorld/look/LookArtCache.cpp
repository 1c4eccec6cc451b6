/*
 * Serves look pictures from a cache guarded by a mutex. A request searches under the lock, paints
 * outside it on a miss, then locks again to store a copy. Two threads that miss together may both
 * paint the same look; the later insert replaces the earlier one.
 */
#include "ZazorWorld/look/LookArtCache.h"

#include "ZazorWorld/look/LookArtPainter.h"
#include "api/records/WireWords.h"

#include <QtGui/QPainter>

namespace look_art_cache {

// The ratio belongs to the key because the same pixels at ratio 1 and 2 are painted on canvases of
// different size.
QString keyOf(LookPreset preset, LookSlot slot, const QSize& pixels, qreal ratio)
{
    return toRaw(preset) + QLatin1Char('/') + toRaw(slot) + QLatin1Char('/') + QString::number(pixels.width()) +
           QLatin1Char('x') + QString::number(pixels.height()) + QLatin1Char('@') + QString::number(ratio);
}

qint64 costOf(const QImage& image)
{
    return std::max<qint64>(1, image.sizeInBytes());
}

}  // namespace look_art_cache

LookArtCache::LookArtCache(qint64 limitBytes) : images_(limitBytes) {}

LookArtCache& LookArtCache::shared()
{
    static LookArtCache cache;
    return cache;
}

QImage LookArtCache::render(LookPreset preset, LookSlot slot, const QSize& pixels, qreal devicePixelRatio)
{
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    // The painter works in points: 200 by 100 pixels at ratio 2 make a canvas of 100 by 50.
    LookArtPainter::paint(painter, preset, slot, QSizeF(pixels) / devicePixelRatio);
    painter.end();
    return image;
}

QImage LookArtCache::image(LookPreset preset, LookSlot slot, const QSize& pixels, qreal devicePixelRatio)
{
    const QString key = look_art_cache::keyOf(preset, slot, pixels, devicePixelRatio);
    {
        const QMutexLocker lock(&mutex_);
        // Copied while the lock is held, because another thread's insert or clear may delete the
        // held object right after. The copy shares its pixels, so it is cheap.
        if (const QImage* held = images_.object(key))
            return *held;
    }
    QImage made = render(preset, slot, pixels, devicePixelRatio);
    if (made.isNull())
        return made;
    const QMutexLocker lock(&mutex_);
    // An image larger than the whole limit is drawn but not kept.
    images_.insert(key, new QImage(made), look_art_cache::costOf(made));
    return made;
}

qint64 LookArtCache::heldBytes() const
{
    const QMutexLocker lock(&mutex_);
    return images_.totalCost();
}

qint64 LookArtCache::limitBytes() const
{
    const QMutexLocker lock(&mutex_);
    return images_.maxCost();
}

int LookArtCache::count() const
{
    const QMutexLocker lock(&mutex_);
    return int(images_.count());
}

void LookArtCache::clear()
{
    const QMutexLocker lock(&mutex_);
    images_.clear();
}
