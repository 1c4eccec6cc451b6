/*
 * Checks RoundedPicture pixel for pixel against a plain reference: the same shape filled with the
 * picture as a brush. pictureOf makes the picture, deviceOf makes two equal buffers, fillPlainly
 * paints one of them and RoundedPicture::paint the other, and no pixel may differ. Both painters
 * get the same target, shape and radius, so a change to how one side is set up has to be made to
 * the other too. The first test gives each case its own RoundedPicture and paints twice with it;
 * the second keeps one RoundedPicture while the shape, radius and ratio change.
 */
#include "DozudOru/world/RoundedPicture.h"

#include "design-system/ContinuousRoundedRect.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

namespace rounded_picture_test {

// A picture whose neighbouring pixels all differ, so that a pixel sampled
// from the wrong place shows; some of it see-through when asked.
QImage pictureOf(int width, int height, bool seeThrough)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Without seeThrough every pixel is opaque. With it, the pixels whose x + y divides by
            // 3 get an alpha from 96 to 195: at (3, 0) it is 96 + 21 = 117.
            const int alpha = seeThrough && (x + y) % 3 == 0 ? 96 + (x * 7 + y) % 100 : 255;
            const QColor color((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * 13 + y * 29) % 256, alpha);
            // setPixel stores the value as it is given, and this format holds premultiplied
            // colours, so the straight colour has to be converted first.
            picture.setPixel(x, y, qPremultiply(color.rgba()));
        }
    return picture;
}

// The window's buffer, with something under the corners to blend with.
QImage deviceOf(const QSize& size, qreal ratio)
{
    // The size comes in points and the buffer is in device pixels: 838 × 245 at ratio 1.5 becomes
    // 1257 × 368, the half pixel rounded up.
    QImage device(size * ratio, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            device.setPixel(x, y, qRgb(40 + x % 60, 200 - y % 90, (x / 7 + y / 5) % 256));
    // From here a painter opened on the image works in points, while pixel and setPixel go on
    // counting device pixels. It has to be set before the painter begins.
    device.setDevicePixelRatio(ratio);
    return device;
}

// The shape filled with the picture as a brush: what the picture is to look
// like.
void fillPlainly(QPainter& painter, const QImage& picture, const QRectF& target, const QRect& shape, qreal radius)
{
    // The height alone sets the scale, for both directions. The caller has to give a target with
    // the picture's proportions, or the brush will not end at the target's sides.
    const qreal scale = target.height() / picture.height();
    QBrush brush(picture);
    // The scale applies to the picture first and the move after it, so picture pixel (px, py)
    // starts at target.x() + px * scale, target.y() + py * scale. The other order would scale the
    // move as well.
    brush.setTransform(QTransform::fromTranslate(target.x(), target.y()).scale(scale, scale));
    // Each device pixel then takes one picture pixel unmixed, which lets the test ask for equality
    // instead of a tolerance.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(shape);
    painter.fillPath(ContinuousRoundedRect::path(shape, radius), brush);
}

TEST(RoundedPicture, PaintsWhatTheShapeFilledWithThePictureAsABrushPaints)
{
    struct Case {
        const char* name;
        QSize shape;
        QSize picture;
        qreal radius;
        qreal ratio;
        QPoint offset;
        bool seeThrough;
    };
    // The pictures 452 wide are scaled by 240 / 130 to 834.5 points, a little wider than the
    // card's 833. Those 450 wide reach only 830.8, so about 1.1 points at each side come from the
    // repeated picture.
    const Case cases[] = {
        {"the world card", {833, 240}, {452, 130}, 14, 1, {}, false},
        {"a card whose picture ends inside its last pixel", {600, 240}, {412, 165}, 14, 1, {}, false},
        {"the card at twice the pixels", {833, 240}, {452, 130}, 14, 2, {}, false},
        {"the card inside a window", {833, 240}, {452, 130}, 14, 1, {17, 203}, false},
        {"the card at twice the pixels inside a window", {833, 240}, {452, 130}, 14, 2, {17, 203}, false},
        {"one to one", {400, 200}, {400, 200}, 14, 1, {}, false},
        {"half as large again", {600, 300}, {401, 200}, 14, 1, {}, false},
        {"three times", {390, 150}, {131, 50}, 14, 1, {}, false},
        {"a wider picture", {500, 180}, {300, 100}, 14, 1, {}, false},
        {"small corners", {500, 180}, {300, 100}, 6, 1, {}, false},
        {"large corners", {500, 180}, {300, 100}, 40, 2, {}, false},
        {"see-through pixels", {833, 240}, {452, 130}, 14, 1, {}, true},
        // A brush repeats the picture beyond its edges.
        {"a picture a pixel narrower than the card", {833, 240}, {450, 130}, 14, 1, {}, false},
        {"the same at twice the pixels", {833, 240}, {450, 130}, 14, 2, {17, 203}, false},
        {"a picture half as wide as the card", {900, 130}, {450, 130}, 14, 1, {}, false},
        // These go the plain way.
        {"a picture a third as wide as the card", {833, 240}, {130, 130}, 14, 1, {}, false},
        {"a ratio between whole pixels", {833, 240}, {452, 130}, 14, 1.5, {}, false},
        {"corners that meet", {60, 40}, {70, 40}, 14, 1, {}, false},
    };
    for (const Case& c : cases) {
        const QImage picture = pictureOf(c.picture.width(), c.picture.height(), c.seeThrough);
        const qreal height = c.shape.height();
        const qreal scale = height / picture.height();
        const qreal width = scale * picture.width();
        // Centred across the shape, so x lies left of the shape when the picture is wider: (833 -
        // 834.5) / 2 is about -0.7.
        const QRectF target(c.offset.x() + (c.shape.width() - width) / 2, c.offset.y(), width, height);
        const QRect shape(c.offset, c.shape);
        // Five points are left to the right of the shape and below it, so paint that spills over
        // those edges is counted as well.
        const QSize device = c.shape + QSize(c.offset.x(), c.offset.y()) + QSize(5, 5);

        QImage expected = deviceOf(device, c.ratio);
        QPainter plain(&expected);
        fillPlainly(plain, picture, target, shape, c.radius);
        plain.end();

        // New for each case, so that the first pass cannot draw on corners kept from the case
        // before.
        RoundedPicture rounded;
        // Twice: the second time from the corners kept for the shape.
        for (const char* time : {"first", "second"}) {
            // A new buffer for each pass: edge pixels and see-through ones blend with what lies
            // beneath, and would come out different over an earlier painting.
            QImage painted = deviceOf(device, c.ratio);
            QPainter painter(&painted);
            rounded.paint(painter, picture, target, shape, c.radius);
            painter.end();
            // Counts the pixels that differ, so a failure tells a stray pixel from a picture that
            // is wholly displaced.
            qsizetype differ = 0;
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    differ += painted.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(differ, 0) << c.name << ", " << time << " time";
        }
    }
}

// A corner kept for one shape is not used for another.
TEST(RoundedPicture, ACornerIsCutAgainForAnotherShapeOrRatio)
{
    const QImage picture = pictureOf(452, 130, false);
    // Shared by the four paintings below; with a new one for each, no kept corner could be wrongly
    // used again.
    RoundedPicture rounded;
    const auto paintBoth = [&](const QSize& shape, qreal radius, qreal ratio) {
        // The conversion keeps the fraction: as whole numbers 240 / 130 would give 1.
        const qreal scale = qreal(shape.height()) / picture.height();
        const QRectF target((shape.width() - scale * picture.width()) / 2, 0, scale * picture.width(), shape.height());
        QImage expected = deviceOf(shape, ratio);
        QPainter plain(&expected);
        fillPlainly(plain, picture, target, QRect(QPoint(), shape), radius);
        plain.end();
        QImage painted = deviceOf(shape, ratio);
        QPainter painter(&painted);
        rounded.paint(painter, picture, target, QRect(QPoint(), shape), radius);
        painter.end();
        return painted == expected;
    };
    // Each call changes one thing from the call before: first the radius, then the ratio, then the
    // shape. A corner kept without regard to that one thing would show as a difference.
    EXPECT_TRUE(paintBoth({833, 240}, 14, 1));
    EXPECT_TRUE(paintBoth({833, 240}, 20, 1));
    EXPECT_TRUE(paintBoth({833, 240}, 20, 2));
    EXPECT_TRUE(paintBoth({700, 200}, 20, 2));
}

}  // namespace rounded_picture_test
