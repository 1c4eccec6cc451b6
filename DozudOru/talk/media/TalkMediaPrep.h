#pragma once

#include "platform/media/VideoTranscoder.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

// Stateless conversions of picked media before upload: photos re-encoded as
// JPEG (at most 2560 px a side, quality 82) with a small thumbnail; videos
// re-encoded as MPEG-4 under the chat's limit, trying smaller frames until
// one fits.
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
// A new "talk-draft-<uuid>.jpg" path in the program's private folder
// (PrivateTemp); empty when the folder cannot be made.
QString temporaryJpegPath();
// A new "talk-draft-<uuid>" path (no extension) for copies of picked files.
QString temporaryFilePath();
// `limitMb` megabytes in bytes.
qint64 limitBytes(qint64 limitMb);

// Videos longer than this skip the largest frame.
constexpr double longVideoSeconds = 90;
constexpr int posterMaxPixels = 480;

// The video stays over the limit with every frame size.
struct TooBig : std::exception {
    const char* what() const noexcept override { return "video over the limit"; }
};

struct VideoPoster {
    QImage image;
    // 0 when the length cannot be read.
    double seconds = 0;
};

// The process's video transcoder (GStreamer).
std::shared_ptr<VideoTranscoder> sharedTranscoder();
// A new "talk-draft-<uuid>.mp4" path in the private folder, as above.
QString temporaryMp4Path();
// The picture a tenth of a second in (half way for shorter videos) and the
// length.
QCoro::Task<VideoPoster> videoThumbnail(std::shared_ptr<VideoTranscoder> transcoder, QString path);
// The first preset tried for a video of that length.
qsizetype firstPreset(std::optional<double> seconds);
// The path of an MPEG-4 copy no larger than limitBytes. Throws TooBig when
// every preset came out larger, VideoTranscoder::Failed when the machine
// cannot re-encode, and rethrows an export's own failure or cancellation
// without trying further presets.
QCoro::Task<QString> compressVideo(std::shared_ptr<VideoTranscoder> transcoder, QString source, qint64 limitBytes,
                                   VideoTranscoder::Progress progress, VideoTranscoder::CancelFlag cancel);

}  // namespace TalkMediaPrep
