#include "DozudOru/talk/media/TalkFittedImage.h"

#include <QtGui/QPainter>

void TalkFittedImage::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void TalkFittedImage::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = QSizeF(image_.size()).scaled(QSizeF(rect().size()), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size), image_);
}
