#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <optional>

// An image under the name shared views use: a bitmap whose size in points
// is its size in pixels.
class UIImage {
public:
    explicit UIImage(QImage bitmap);

    QSize size() const { return image_.size(); }
    const QImage& image() const { return image_; }
    // JPEG bytes at a quality from 0 to 1; none when the image cannot be written.
    std::optional<QByteArray> jpegData(double compressionQuality) const;

private:
    QImage image_;
};

// Colours under the names shared views use.
namespace UIColor {

// The colour of label text.
QColor label();

}  // namespace UIColor
