#include "design-system/BandedFill.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

#include <functional>

namespace banded_fill_test {

QImage painted(const QRectF& rect, qreal scale, const std::function<void(QPainter&, const QPainterPath&)>& fill)
{
    QImage image(64, 720, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 247, 240));
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 80, 70, 140));
    fill(painter, ContinuousRoundedRect::path(rect, std::min(rect.width(), rect.height()) / 2));
    return image;
}

} // namespace banded_fill_test

// A tall thumb, at whole and half rows, at both scales, and one shorter than
// a band: every pixel as the one fill of the whole shape leaves it.
TEST(BandedFillTest, LeavesEveryPixelAsOneFillWould)
{
    using banded_fill_test::painted;
    const struct {
        QRectF rect;
        qreal scale;
    } cases[] = {{{10.5, 12.5, 5, 439}, 1}, {{20, 3.3, 5, 517.4}, 1}, {{4.5, 7.25, 5, 300}, 2}, {{30.5, 40.5, 5, 24}, 1}};
    for (const auto& shape : cases) {
        const QImage whole = painted(shape.rect, shape.scale, [](QPainter& painter, const QPainterPath& path) {
            painter.drawPath(path);
        });
        const QImage banded = painted(shape.rect, shape.scale, &BandedFill::fill);
        EXPECT_EQ(banded, whole) << shape.rect.y() << " x" << shape.scale;
    }
}
