#include "DozudOru/world/RoundedPicture.h"

#include "design-system/ContinuousRoundedRect.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace rounded_picture {

// A continuous corner takes about 1.53 radii along each edge; its square
// is a little larger, and a pixel more for the smoothing.
constexpr qreal cornerReach = 1.6;

bool whole(qreal value)
{
    return value == std::floor(value);
}

// The plain way, used wherever the quick one would not match it.
void fillWithBrush(QPainter& painter, const QImage& picture, const QRectF& target, const QRect& shape, qreal radius)
{
    const qreal scale = target.height() / std::max(picture.height(), 1);
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(target.x(), target.y()).scale(scale, scale));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(shape, radius), brush);
}

}  // namespace rounded_picture

bool RoundedPicture::prepare(const QRect& shape, qreal radius, qreal ratio)
{
    if (corners_.shape == shape && corners_.radius == radius && corners_.ratio == ratio)
        return corners_.side > 0;
    corners_ = Corners{shape, radius, ratio, 0, {}, {}, {}};
    const int side = int(std::ceil(radius * rounded_picture::cornerReach)) + 1;
    if (2 * side >= shape.width() || 2 * side >= shape.height())
        return false;
    corners_.side = side;
    const int left = shape.x();
    const int top = shape.y();
    const int right = shape.x() + shape.width() - side;
    const int bottom = shape.y() + shape.height() - side;
    corners_.squares = {QRect(left, top, side, side), QRect(right, top, side, side), QRect(left, bottom, side, side),
                        QRect(right, bottom, side, side)};
    const QPainterPath path = ContinuousRoundedRect::path(shape, radius);
    const int pixels = int(side * ratio);
    for (size_t i = 0; i < corners_.squares.size(); ++i) {
        // What the shape covers of each pixel, as a fill of it paints it:
        // the same path at the same place on the pixel grid.
        QImage coverage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        coverage.setDevicePixelRatio(ratio);
        coverage.fill(Qt::transparent);
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-corners_.squares[i].topLeft());
        painter.fillPath(path, Qt::white);
        painter.end();
        corners_.coverage[i] = coverage;
        corners_.tiles[i] = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        corners_.tiles[i].setDevicePixelRatio(ratio);
    }
    return true;
}

void RoundedPicture::paint(QPainter& painter, const QImage& picture, const QRectF& target, const QRect& shape,
                           qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    const QTransform& world = painter.worldTransform();
    // The corners are cut on whole pixels of the device. A brush repeats
    // the picture beyond its edges, and a picture scaled to the shape's
    // height is often a pixel narrower than it: the picture is drawn with a
    // copy on either side, which must reach the shape's sides.
    using rounded_picture::whole;
    const bool onPixels = whole(ratio) && world.type() <= QTransform::TxTranslate && whole(world.dx() * ratio)
                          && whole(world.dy() * ratio);
    const bool covered = target.top() <= shape.y() && target.y() + target.height() >= shape.y() + shape.height()
                         && target.left() - target.width() <= shape.x()
                         && target.x() + 2 * target.width() >= shape.x() + shape.width();
    if (!onPixels || !covered || !prepare(shape, radius, ratio)) {
        painter.setClipRect(shape);
        rounded_picture::fillWithBrush(painter, picture, target, shape, radius);
        painter.restore();
        return;
    }
    const int side = corners_.side;
    const QRect bands[] = {
        QRect(shape.x(), shape.y() + side, shape.width(), shape.height() - 2 * side),
        QRect(shape.x() + side, shape.y(), shape.width() - 2 * side, side),
        QRect(shape.x() + side, shape.y() + shape.height() - side, shape.width() - 2 * side, side),
    };
    const QRectF copies[] = {target.translated(-target.width(), 0), target, target.translated(target.width(), 0)};
    // Only the copies that reach `part` (a pixel more for the rounding of
    // their scaled edges): the repeats lie along the sides alone.
    const auto drawCopies = [&copies, &picture](QPainter& into, const QRect& part) {
        for (const QRectF& copy : copies)
            if (copy.adjusted(-1, -1, 1, 1).intersects(part))
                into.drawImage(copy, picture);
    };
    for (const QRect& band : bands) {
        painter.setClipRect(band);
        drawCopies(painter, band);
    }
    painter.setClipping(false);
    for (size_t i = 0; i < corners_.squares.size(); ++i) {
        const QRect& square = corners_.squares[i];
        QImage& tile = corners_.tiles[i];
        tile.fill(Qt::transparent);
        QPainter cut(&tile);
        cut.setRenderHint(QPainter::SmoothPixmapTransform, false);
        cut.translate(-square.topLeft());
        drawCopies(cut, square);
        cut.resetTransform();
        // Each pixel as much as the shape covers of it.
        cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        cut.drawImage(0, 0, corners_.coverage[i]);
        cut.end();
        painter.drawImage(square.topLeft(), tile);
    }
    painter.restore();
}
