/*
 * Checks how a room piece is scaled into a small picture, first through the transform alone and
 * then by painting. fit() is tried on boxes whose mapped corners are known; the second test paints
 * the kinds RoomKit lists and measures the pixels they touched.
 */
#include "ZazorWorld/painter/PiecePicture.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace piece_picture_test {

TEST(PiecePicture, TheBoxFillsTheCanvasAlongItsTighterSideAndIsCentredAcross)
{
    struct Row {
        const char* name;
        QRectF box;
        QPointF topLeft;
        QPointF bottomRight;
    };
    const QList<Row> rows{
        // 100 × 40 into 78 × 48: scale 0.78, the width fills.
        {"wide", {-50, -30, 100, 40}, {0, 8.4}, {78, 39.6}},
        // 20 × 60: scale 0.8, the height fills.
        {"tall", {10, -60, 20, 60}, {31, 0}, {47, 48}},
        {"same proportions", {0, 0, 39, 24}, {0, 0}, {78, 48}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The smaller ratio decides: for the wide box 78 / 100 = 0.78 is less than 48 / 40 = 1.2,
        // so the height becomes 31.2 and (48 - 31.2) / 2 = 8.4 stays free above.
        const QTransform fit = PiecePicture::fit({78, 48}, row.box);
        const QPointF topLeft = fit.map(row.box.topLeft());
        const QPointF bottomRight = fit.map(row.box.bottomRight());
        EXPECT_NEAR(topLeft.x(), row.topLeft.x(), 1e-9);
        EXPECT_NEAR(topLeft.y(), row.topLeft.y(), 1e-9);
        EXPECT_NEAR(bottomRight.x(), row.bottomRight.x(), 1e-9);
        EXPECT_NEAR(bottomRight.y(), row.bottomRight.y(), 1e-9);
    }
}

// Every kind is drawn, and fills most of the canvas along the side it was
// fitted to (the box keeps a margin of 4 drawing units round the piece).
TEST(PiecePicture, EveryKindIsDrawnAsLargeAsTheTileAllows)
{
    const WorldPainter::Palette paint = WorldPainter::palette(QColor(200, 80, 40), QColor(20, 20, 60));
    for (const auto& [kind, word] : RoomKit::wireWords(RoomKit::PieceKind{})) {
        SCOPED_TRACE(word);
        QImage image(78, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter ends with this block, before the pixels are read.
            QPainter painter(&image);
            PiecePicture::paint(painter, image.size(), kind, paint);
        }
        // Starts null; uniting a null rectangle with another gives the other, so this grows to the
        // bounds of the painted pixels.
        QRect drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(drawn.isEmpty());
        const QRectF box = RoomKit::box(kind);
        // Makes the same choice as fit(): a box at least 1.625 times as wide as high is held by
        // its width and must cover 55 of 78 columns, the others 34 of 48 rows.
        const bool fitsWidth = box.width() / box.height() >= 78.0 / 48.0;
        if (fitsWidth)
            EXPECT_GE(drawn.width(), 78 * 0.7);
        else
            EXPECT_GE(drawn.height(), 48 * 0.7);
    }
}

}  // namespace piece_picture_test
