#include "DozudOru/talk/media/TalkMediaPrep.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QUuid>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

namespace talk_media_prep {

QString draftPath(const QString& extension)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("talk-draft-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension);
}

}  // namespace talk_media_prep

namespace TalkMediaPrep {

QImage thumbnail(const QByteArray& bytes, int maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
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
    return limitMb << 20;
}

}  // namespace TalkMediaPrep
