/*
 * Wraps one process-wide LRU cache, created on first use, so that users in different places share
 * decoded pictures.
 */
#include "DozudOru/talk/media/TalkFileCache.h"

#include "DozudOru/talk/text/TalkLruCache.h"

#include <limits>

namespace talk_file_cache {

TalkLruCache<QString, QImage>& cache()
{
    // Bounded by bytes alone: a hundred thumbnails weigh less than one photo.
    static TalkLruCache<QString, QImage> instance(std::numeric_limits<int>::max(), TalkFileCache::byteLimit);
    return instance;
}

}  // namespace talk_file_cache

namespace TalkFileCache {

std::optional<QImage> image(const QString& key)
{
    // Copying a QImage shares its pixels, so a hit is cheap.
    if (const std::shared_ptr<const QImage> found = talk_file_cache::cache().find(key))
        return *found;
    return std::nullopt;
}

void store(const QImage& image, const QString& key)
{
    // The cost is the decoded size: 4000 × 3000 at 4 bytes per pixel is 48,000,000 bytes, so five
    // such pictures fit.
    if (!image.isNull())
        talk_file_cache::cache().insert(key, std::make_shared<QImage>(image), image.sizeInBytes());
}

QString posterKey(const QString& fileId)
{
    return QStringLiteral("poster-") + fileId;
}

}  // namespace TalkFileCache
