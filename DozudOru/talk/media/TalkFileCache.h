#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

// Decoded chat images shared by the bubbles and the gallery, in memory for
// the life of the process: the file id keys a picture, "poster-" + file id
// a video's poster frame. The pictures' decoded bytes stay under
// byteLimit; the least recently used go first, and a picture larger than
// the whole limit is not kept. Safe to use from any thread.
namespace TalkFileCache {

constexpr qint64 byteLimit = 256LL * 1024 * 1024;

std::optional<QImage> image(const QString& key);
void store(const QImage& image, const QString& key);
QString posterKey(const QString& fileId);

}  // namespace TalkFileCache
