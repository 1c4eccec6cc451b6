/*
 * Turns bytes into an image with one pixel per module and paints it enlarged. image() resolves the
 * encoder by name, then adds the light border around its modules. The widget keeps that small
 * image, and paintEvent() picks the scale from the current size, so resizing needs no new
 * encoding.
 */
#include "DozudOru/guests/QrCodeView.h"

#include "platform/modules/FeatureModule.h"

#include <QtGui/QPainter>

namespace qr_code_view {

constexpr int quietZone = 4;
constexpr int height = 200;

// The code's modules come from the QR module (libqrencode), loaded at the
// first code drawn.
using Modules = int (*)(const QByteArray& bytes, QByteArray& dark);
constexpr const char* moduleName = "zazor_qrcode";
constexpr const char* modulesSymbol = "zazor_qr_modules";

}  // namespace qr_code_view

std::optional<QImage> QrCodeView::image(const QByteArray& bytes)
{
    using qr_code_view::quietZone;
    const auto modules = reinterpret_cast<qr_code_view::Modules>(
        FeatureModule::resolve(qr_code_view::moduleName, qr_code_view::modulesSymbol));
    QByteArray dark;
    // An encoder that cannot be resolved counts as width 0, the same as a text that cannot be
    // encoded, so the caller handles one kind of failure.
    const int width = modules ? modules(bytes, dark) : 0;
    if (width <= 0)
        return std::nullopt;
    QImage made(width + 2 * quietZone, width + 2 * quietZone, QImage::Format_Grayscale8);
    if (made.isNull())
        return std::nullopt;
    made.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        uchar* line = made.scanLine(y + quietZone);
        for (int x = 0; x < width; ++x) {
            if (dark.at(y * width + x))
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
    // A 41-pixel image in a 300 × 200 view gets 200 / 41 = 4, is drawn 164 wide and starts at (68,
    // 18). The lower limit of 1 keeps the scale from reaching zero in a small view.
    const int scale = qMax(1, side / image_.width());
    const int drawn = image_.width() * scale;
    const QRect target((width() - drawn) / 2, (height() - drawn) / 2, drawn, drawn);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image_);
}
