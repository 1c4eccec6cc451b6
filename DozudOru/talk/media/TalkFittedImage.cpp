/*
 * Computes the picture's place afresh from the widget's current size, so painting and shownRect()
 * agree after a resize.
 */
#include "DozudOru/talk/media/TalkFittedImage.h"

#include <QtGui/QPainter>

void TalkFittedImage::setImage(const QImage& image)
{
    image_ = image;
    update();
}

QRect TalkFittedImage::shownRect() const
{
    return shownArea().toAlignedRect();
}

QRectF TalkFittedImage::shownArea() const
{
    if (image_.isNull())
        return {};
    // A 400 × 200 picture in a 300 × 300 widget becomes 300 × 150, drawn from y = 75.
    const QSizeF size = QSizeF(image_.size()).scaled(QSizeF(rect().size()), Qt::KeepAspectRatio);
    return QRectF(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void TalkFittedImage::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shownArea(), image_);
}
