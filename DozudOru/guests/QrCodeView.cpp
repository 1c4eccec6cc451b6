#include "DozudOru/guests/QrCodeView.h"

#include <QtGui/QPainter>

#include <qrencode.h>

#include <memory>

namespace qr_code_view {

constexpr int quietZone = 4;
constexpr int height = 200;

}  // namespace qr_code_view

std::optional<QImage> QrCodeView::image(const QByteArray& bytes)
{
    using qr_code_view::quietZone;
    // The link's UTF-8 bytes as they are, in byte mode.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    const int width = code->width;
    QImage made(width + 2 * quietZone, width + 2 * quietZone, QImage::Format_Grayscale8);
    if (made.isNull())
        return std::nullopt;
    made.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        uchar* line = made.scanLine(y + quietZone);
        for (int x = 0; x < width; ++x) {
            // The lowest bit of each module says whether it is dark.
            if (code->data[y * width + x] & 1)
                line[x + quietZone] = 0;
        }
    }
    return made;
}

QrCodeView::QrCodeView(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image))
{
    setMinimumHeight(qr_code_view::height);
    setMaximumHeight(qr_code_view::height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize QrCodeView::sizeHint() const
{
    return {qr_code_view::height, qr_code_view::height};
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    // Whole pixels a module, so every module is as wide as the next.
    const int side = qMin(width(), height());
    const int scale = qMax(1, side / image_.width());
    const int drawn = image_.width() * scale;
    const QRect target((width() - drawn) / 2, (height() - drawn) / 2, drawn, drawn);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image_);
}
