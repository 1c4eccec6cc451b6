/*
 * Keeps decoded pictures in a QCache that weighs each by its byte size.
 */
#include "DozudOru/world/interior/LookImageCache.h"

#include <algorithm>

LookImageCache& LookImageCache::shared()
{
    static LookImageCache cache;
    return cache;
}

std::optional<QImage> LookImageCache::find(const QString& id) const
{
    if (const QImage* held = images_.object(id))
        return *held;
    return std::nullopt;
}

void LookImageCache::insert(const QString& id, const QImage& image)
{
    // The cache owns this copy and deletes it at once if it alone exceeds the limit.
    images_.insert(id, new QImage(image), std::max<qint64>(1, image.sizeInBytes()));
}
