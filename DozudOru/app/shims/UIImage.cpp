/*
 * Wraps a QImage with its pixel ratio fixed at one, encodes it to JPEG in memory, and reads the
 * label colour from the current palette.
 */
#include "DozudOru/app/shims/UIImage.h"

#include <QtCore/QBuffer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <algorithm>

UIImage::UIImage(QImage bitmap) : image_(std::move(bitmap))
{
    image_.setDevicePixelRatio(1.0);
}

std::optional<QByteArray> UIImage::jpegData(double compressionQuality) const
{
    if (image_.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Clamped, then rounded to Qt's 0 to 100 scale: 0.856 becomes 86, and 1.5 becomes 100.
    const int quality = int(std::clamp(compressionQuality, 0.0, 1.0) * 100.0 + 0.5);
    if (!image_.save(&buffer, "JPEG", quality))
        return std::nullopt;
    return bytes;
}

namespace UIColor {

QColor label()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

}  // namespace UIColor
