/*
 * Draws each listed figure into an image at four times its size and inspects the pixels, checking
 * its extent, the tile shared by kinds without a shape of their own, and what remains when the ink
 * is transparent.
 */
#include "ZazorWorld/painter/RoomObjectShape.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// Written out by hand, so a new kind is covered by these tests only once it is added here.
constexpr SceneObject allObjects[] = {SceneObject::box,    SceneObject::bag,     SceneObject::gift,
                                      SceneObject::plant,  SceneObject::dishes,  SceneObject::laundry,
                                      SceneObject::litterBox, SceneObject::trash, SceneObject::note,
                                      SceneObject::event,  SceneObject::tool,    SceneObject::pill,
                                      SceneObject::book};

// The figure drawn four times larger, its base point at (100, 200).
QImage drawn(SceneObject kind, QColor ink)
{
    // Leaves 25 units to each side, 50 above and 10 below the base point, more than the limits
    // tested, so a figure that overshoots shows up instead of being clipped at once.
    QImage image(200, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Translating before scaling keeps the offset in image pixels; the other way round it would
    // become (400, 800), outside the image.
    painter.translate(100, 200);
    painter.scale(4, 4);
    RoomObjectShape::draw(kind, painter, QColor(40, 160, 90), ink);
    return image;
}

QRect painted(const QImage& image)
{
    // A null rectangle united with another gives the other, so the first painted pixel sets the
    // bounds and a blank image returns an empty rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 8)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(RoomObjectShape, FiguresStayInsideTheirBox)
{
    for (SceneObject kind : allObjects) {
        const QRect bounds = painted(drawn(kind, QColor(20, 20, 60)));
        ASSERT_FALSE(bounds.isEmpty()) << int(kind);
        // 18 units to each side, 37 up and at most 4 below, in pixels of 4 units.
        EXPECT_GE(bounds.left(), 100 - 18 * 4 - 2) << int(kind);
        EXPECT_LE(bounds.right(), 100 + 18 * 4 + 2) << int(kind);
        EXPECT_GE(bounds.top(), 200 - 37 * 4 - 2) << int(kind);
        EXPECT_LE(bounds.bottom(), 200 + 4 * 4 + 2) << int(kind);
    }
}

TEST(RoomObjectShape, PlainTilesAndClearInk)
{
    int plain = 0;
    const QImage tile = drawn(SceneObject::note, Qt::black);
    for (SceneObject kind : allObjects) {
        if (!RoomObjectShape::hasOwnShape(kind)) {
            ++plain;
            EXPECT_EQ(drawn(kind, Qt::black), tile) << int(kind);
        }
    }
    // The count keeps the comparison above from passing with nothing compared.
    EXPECT_EQ(plain, 4);
    // Without ink the plant's pot goes and its leaves stay; the box keeps its body.
    const QImage plant = drawn(SceneObject::plant, Qt::transparent);
    EXPECT_EQ(qAlpha(plant.pixel(100, 200 - 5 * 4)), 0);
    EXPECT_GT(qAlpha(plant.pixel(100 - 8 * 4, 200 - 25 * 4)), 0);
    EXPECT_EQ(qAlpha(drawn(SceneObject::box, Qt::transparent).pixel(100 - 10 * 4, 200 - 10 * 4)), 255);
}
