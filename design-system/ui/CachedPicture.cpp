/*
 * Keeps the last picture drawn and draws again only when size, pixel ratio, colour or key differs.
 * The returned reference is to that single pixmap, so a later call can replace what it shows.
 */
#include "design-system/ui/CachedPicture.h"

#include <QtGui/QPainter>

const QPixmap& CachedPicture::picture(const QSize& size, qreal ratio, const QColor& colour,
                                      const std::function<void(QPainter&)>& draw)
{
    // Shares the slot with keyed calls that pass 0.
    return picture(size, ratio, colour, 0, draw);
}

const QPixmap& CachedPicture::picture(const QSize& size, qreal ratio, const QColor& colour, quint64 key,
                                      const std::function<void(QPainter&)>& draw)
{
    // The draw function is not compared, so anything else that alters the picture must be
    // reflected in the key.
    if (!pixmap_.isNull() && pixmap_.deviceIndependentSize() == QSizeF(size) && pixmap_.devicePixelRatio() == ratio
        && colour_ == colour && key_ == key)
        return pixmap_;
    if (size.isEmpty()) {
        // Nothing to draw on, and a painter on a null pixmap only warns.
        pixmap_ = QPixmap();
        return pixmap_;
    }
    // A size of 10 by 20 at ratio 1.5 allocates 15 by 30 pixels.
    pixmap_ = QPixmap((QSizeF(size) * ratio).toSize());
    pixmap_.setDevicePixelRatio(ratio);
    pixmap_.fill(Qt::transparent);
    QPainter painter(&pixmap_);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    colour_ = colour;
    key_ = key;
    ++draws_;
    return pixmap_;
}
