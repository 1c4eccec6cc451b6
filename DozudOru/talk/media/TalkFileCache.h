#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

// Decoded chat images shared by the bubbles and the gallery, in memory for
// the life of the process: the file id keys a picture, "poster-" + file id
// a video's poster frame. At most 120 pictures; the least recently used go
// first. Safe to use from any thread.
namespace TalkFileCache {

constexpr int countLimit = 120;

std::optional<QImage> image(const QString& key);
void store(const QImage& image, const QString& key);
QString posterKey(const QString& fileId);

}  // namespace TalkFileCache
