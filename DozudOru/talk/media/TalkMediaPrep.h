#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

// Stateless conversions of picked media before upload: photos re-encoded as
// JPEG (at most 2560 px a side, quality 82) with a small thumbnail.
namespace TalkMediaPrep {

constexpr int photoMaxPixels = 2560;
constexpr int thumbnailMaxPixels = 320;
constexpr int jpegQuality = 82;

struct ConvertedImage {
    QByteArray jpeg;
    QImage thumbnail;
};

// None when the bytes are no image or encoding fails. The image's own
// orientation is applied.
std::optional<ConvertedImage> convertImage(const QByteArray& bytes);
// The picture scaled so that no side exceeds maxPixels; null when undecodable.
QImage thumbnail(const QByteArray& bytes, int maxPixels);
// A new "talk-draft-<uuid>.jpg" path in the temporary folder.
QString temporaryJpegPath();
// A new "talk-draft-<uuid>" path (no extension) for copies of picked files.
QString temporaryFilePath();
// `limitMb` megabytes in bytes.
qint64 limitBytes(qint64 limitMb);

}  // namespace TalkMediaPrep
