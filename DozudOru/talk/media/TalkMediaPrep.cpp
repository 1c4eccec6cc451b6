/*
 * Prepares pictures and videos for sending: pictures become a bounded JPEG with a small preview,
 * videos a poster frame and an MP4 within a size limit. The transcoder is passed in to the video
 * coroutines, which await its duration, frame and compress calls. Results written to disk go to
 * new temporary paths.
 */
#include "DozudOru/talk/media/TalkMediaPrep.h"

#include "platform/files/PrivateTemp.h"
#include "platform/media/VideoTranscoderModule.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

#include <algorithm>
#include <cmath>

namespace talk_media_prep {

QString draftPath(const QString& extension)
{
    return PrivateTemp::newPath(QStringLiteral("talk-draft-"), extension);
}

}  // namespace talk_media_prep

namespace TalkMediaPrep {

// Fits the picture into a square of maxPixels and never enlarges it; bytes that cannot be decoded
// give a null image.
QImage thumbnail(const QByteArray& bytes, int maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Lets the reader scale while decoding: with a limit of 1000, 4000 by 3000 is read as 1000 by
    // 750. When the size is not known beforehand, the check after reading does the fitting.
    if (size.isValid() && (size.width() > maxPixels || size.height() > maxPixels))
        reader.setScaledSize(size.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Orientation may swap the sides after scaling; fit again.
    if (image.width() > maxPixels || image.height() > maxPixels)
        image = image.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<ConvertedImage> convertImage(const QByteArray& bytes)
{
    const QImage large = thumbnail(bytes, photoMaxPixels);
    if (large.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(jpegQuality);
    // JPEG has no alpha channel, so the picture is reduced to plain RGB first.
    if (!writer.write(large.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    const bool fits = large.width() <= thumbnailMaxPixels && large.height() <= thumbnailMaxPixels;
    const QImage small = fits ? large
                              : large.scaled(thumbnailMaxPixels, thumbnailMaxPixels, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation);
    return ConvertedImage{jpeg, small};
}

QString temporaryJpegPath()
{
    return talk_media_prep::draftPath(QStringLiteral(".jpg"));
}

QString temporaryFilePath()
{
    return talk_media_prep::draftPath(QString());
}

qint64 limitBytes(qint64 limitMb)
{
    // Counts binary megabytes: 25 gives 26,214,400 bytes.
    return limitMb << 20;
}

std::shared_ptr<VideoTranscoder> sharedTranscoder()
{
    return VideoTranscoderModule::shared();
}

QString temporaryMp4Path()
{
    return talk_media_prep::draftPath(QStringLiteral(".mp4"));
}

QCoro::Task<VideoPoster> videoThumbnail(std::shared_ptr<VideoTranscoder> transcoder, QString path)
{
    const std::optional<double> length = co_await transcoder->duration(path);
    // An unknown or non-finite length counts as zero, which takes the poster from the very start.
    const double seconds = length && std::isfinite(*length) ? *length : 0;
    // Half of a very short clip, otherwise 0.1 seconds: a clip of 0.1 seconds is read at 0.05, one
    // of 10 seconds at 0.1.
    const double at = std::min(std::max(seconds * 0.5, 0.0), 0.1);
    const QImage image = co_await transcoder->frame(path, at, posterMaxPixels);
    co_return VideoPoster{image, seconds};
}

// The result is where compressVideo starts in the preset list; an unknown length starts at the
// first.
qsizetype firstPreset(std::optional<double> seconds)
{
    return seconds && *seconds > longVideoSeconds ? 1 : 0;
}

// Tries the presets in order and returns the first output within the limit, a file then left to
// the caller. Throws TooBig once the list is used up.
QCoro::Task<QString> compressVideo(std::shared_ptr<VideoTranscoder> transcoder, QString source, qint64 limitBytes,
                                   VideoTranscoder::Progress progress, VideoTranscoder::CancelFlag cancel)
{
    if (!transcoder->available())
        throw VideoTranscoder::Failed();
    const std::optional<double> length = co_await transcoder->duration(source);
    const QList<VideoTranscoder::Preset>& presets = VideoTranscoder::presets();
    for (qsizetype index = firstPreset(length); index < presets.size(); ++index) {
        if (cancel && cancel->load())
            throw VideoTranscoder::Cancelled();
        const QString output = temporaryMp4Path();
        // An export that fails ends the work; a later preset would fail alike.
        co_await transcoder->compress(source, output, presets[index], progress, cancel);
        const QFileInfo written(output);
        // A file of exactly the limit is accepted; a larger one is deleted before the next preset.
        if (written.exists() && written.size() <= limitBytes)
            co_return output;
        QFile::remove(output);
    }
    throw TooBig();
}

}  // namespace TalkMediaPrep
