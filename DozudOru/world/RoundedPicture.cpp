#include "DozudOru/world/RoundedPicture.h"

#include "design-system/ContinuousRoundedRect.h"

#include <QtGui/QBrush>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

#include <cmath>
#include <cstring>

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

// Lays `part` (in the painter's coordinates) of an opaque picture whose
// top-left corner lies at `origin` and whose pixels are the device's,
// straight into the image the painter paints on: what drawImage() lays
// there, without setting a clip for each part (against a paint's region
// of many rectangles, each costs a pass over them all). Only where nothing
// but whole device pixels lies between: false leaves it to the painter.
// The caller keeps `part` inside what the paint may change.
bool copyOnto(QPainter& painter, const QImage& picture, QPoint origin, const QRect& part)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image || picture.format() != QImage::Format_RGB32
        || painter.opacity() < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    auto* into = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = into->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return false;
    const QTransform& device = painter.deviceTransform();
    const qreal ratio = picture.devicePixelRatio();
    if (!whole(ratio) || device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio
        || !whole(device.dx()) || !whole(device.dy()))
        return false;
    const QRect target = device.mapRect(part) & into->rect();
    const QRect source(target.topLeft() - device.map(origin), target.size());
    if (target.isEmpty())
        return true;
    if (!picture.rect().contains(source))
        return false;
    const size_t bytes = 4 * size_t(target.width());
    const qsizetype intoLine = into->bytesPerLine();
    const qsizetype fromLine = picture.bytesPerLine();
    uchar* to = into->bits() + target.y() * intoLine + 4 * target.x();
    const uchar* from = picture.constBits() + source.y() * fromLine + 4 * source.x();
    for (int y = 0; y < target.height(); ++y, to += intoLine, from += fromLine)
        std::memcpy(to, from, bytes);
    return true;
}

// Whether `kept` holds the pixels of `part` of `picture`.
bool alike(const QImage& kept, const QImage& picture, const QRect& part)
{
    if (kept.isNull() || kept.size() != part.size() || kept.format() != picture.format()
        || !picture.rect().contains(part) || picture.depth() != 32)
        return false;
    const size_t bytes = 4 * size_t(part.width());
    for (int y = 0; y < part.height(); ++y)
        if (std::memcmp(kept.constScanLine(y), picture.constScanLine(part.y() + y) + 4 * part.x(), bytes) != 0)
            return false;
    return true;
}

}  // namespace rounded_picture

void RoundedPicture::layParts(QPainter& painter, const QImage& picture, QPoint origin, const QRegion& parts,
                              bool insidePaint)
{
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect& rect : parts) {
        if (insidePaint && rounded_picture::copyOnto(painter, picture, origin, rect))
            continue;
        painter.setClipRect(rect);
        painter.drawImage(QPointF(rect.topLeft()), picture,
                          QRectF(QPointF(rect.topLeft() - origin) * ratio, QSizeF(rect.size()) * ratio));
    }
}

std::optional<std::array<QRect, 4>> RoundedPicture::cornerSquares(const QRect& shape, qreal radius)
{
    const int side = int(std::ceil(radius * rounded_picture::cornerReach)) + 1;
    if (radius <= 0 || 2 * side >= shape.width() || 2 * side >= shape.height())
        return std::nullopt;
    const int left = shape.x();
    const int top = shape.y();
    const int right = shape.x() + shape.width() - side;
    const int bottom = shape.y() + shape.height() - side;
    return std::array<QRect, 4>{QRect(left, top, side, side), QRect(right, top, side, side),
                                QRect(left, bottom, side, side), QRect(right, bottom, side, side)};
}

bool RoundedPicture::prepare(const QRect& shape, qreal radius, qreal ratio)
{
    if (corners_.shape == shape && corners_.radius == radius && corners_.ratio == ratio)
        return corners_.side > 0;
    corners_ = Corners{shape, radius, ratio, 0, {}, {}, {}, {}};
    const std::optional<std::array<QRect, 4>> squares = cornerSquares(shape, radius);
    if (!squares)
        return false;
    const int side = squares->front().width();
    corners_.side = side;
    corners_.squares = *squares;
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
                           qreal radius, const QRegion& exposed, Parts parts)
{
    const auto needed = [&exposed](const QRect& part) { return exposed.isEmpty() || exposed.intersects(part); };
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
        QRegion clip(shape);
        if (parts != Parts::whole) {
            QRegion corners;
            if (const std::optional<std::array<QRect, 4>> squares = cornerSquares(shape, radius))
                for (const QRect& square : *squares)
                    corners += square;
            clip = parts == Parts::corners ? clip & corners : clip - corners;
        }
        painter.setClipRegion(clip);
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
    // A scaled copy leaves the device pixel its edge falls inside unpainted
    // when that edge is a fraction into the pixel, and so may its repeat:
    // the shape's two outer columns are filled as the brush fills them.
    QBrush brush(picture);
    const qreal scale = target.height() / std::max(picture.height(), 1);
    brush.setTransform(QTransform::fromTranslate(target.x(), target.y()).scale(scale, scale));
    const qreal column = 1 / ratio;
    // A picture on whole pixels at both ends (one scaled to the window's
    // pixels already) has no such column.
    const bool fractional = !whole(target.x() * ratio) || !whole((target.x() + target.width()) * ratio);
    const QRectF sides[] = {QRectF(shape.x(), shape.y(), fractional ? column : 0, shape.height()),
                            QRectF(shape.x() + shape.width() - column, shape.y(), fractional ? column : 0,
                                   shape.height())};
    // At its own size a picture is laid on as it is, not scaled.
    const bool unscaled = picture.deviceIndependentSize() == target.size();
    const auto drawCopies = [&copies, &picture, &brush, &sides, unscaled](QPainter& into, const QRect& part) {
        QRectF inner(part);
        for (const QRectF& side : sides)
            if (const QRectF edge = side & QRectF(part); !edge.isEmpty()) {
                into.fillRect(edge, brush);
                inner = edge.left() <= inner.left() ? inner.adjusted(edge.width(), 0, 0, 0)
                                                    : inner.adjusted(0, 0, -edge.width(), 0);
            }
        // Each pixel once, as the brush paints it: a see-through one is not
        // laid over itself.
        into.save();
        into.setClipRect(inner, into.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        for (const QRectF& copy : copies)
            if (copy.adjusted(-1, -1, 1, 1).intersects(inner)) {
                if (unscaled)
                    into.drawImage(copy.topLeft(), picture);
                else
                    into.drawImage(copy, picture);
            }
        into.restore();
    };
    // A picture laid on the shape at its own size is copied rectangle by
    // rectangle of what is exposed.
    const bool asItIs = unscaled && target == QRectF(shape);
    for (const QRect& band : bands) {
        if (parts == Parts::corners || !needed(band))
            continue;
        if (asItIs) {
            layParts(painter, picture, shape.topLeft(), exposed.isEmpty() ? QRegion(band) : exposed & band,
                     !exposed.isEmpty());
            continue;
        }
        painter.setClipRect(band);
        drawCopies(painter, band);
    }
    painter.setClipping(false);
    for (size_t i = 0; i < corners_.squares.size(); ++i) {
        const QRect& square = corners_.squares[i];
        if (parts == Parts::inside || !needed(square))
            continue;
        QImage& tile = corners_.tiles[i];
        QImage& cutFrom = corners_.cutFrom[i];
        // On whole pixels a tile is cut from exactly the pixels under it.
        if (asItIs && whole(ratio)) {
            const QRect under(QPointF((square.topLeft() - shape.topLeft()) * ratio).toPoint(), tile.size());
            if (rounded_picture::alike(cutFrom, picture, under)) {
                painter.drawImage(square.topLeft(), tile);
                continue;
            }
            cutFrom = picture.copy(under);
        } else {
            cutFrom = QImage();
        }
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
