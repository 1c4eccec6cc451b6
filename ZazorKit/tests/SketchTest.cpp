/*
 * Checks colour shading and, by sampling pixels of a small image, where shapes land after
 * rounding, moving and turning.
 */
#include "ZazorKit/figures/Sketch.h"
#include "ZazorKit/tests/FigureTestSupport.h"

#include <gtest/gtest.h>

using figure_test::drawn;

TEST(Sketch, ShadesRoundsAndDrawsInItsOwnCoordinates)
{
    // The channels are 176, 78 and 42. Halved they give 88, 39 and 21; doubled, 352 is capped at
    // 255. An unreadable colour gives black.
    EXPECT_EQ(Sketch::shade(u"#B04E2A", 0.5), QColor(88, 39, 21));
    EXPECT_EQ(Sketch::shade(u"#B04E2A", 2), QColor(255, 156, 84));
    EXPECT_EQ(Sketch::shade(u"nothing", 3), QColor(0, 0, 0));

    const QImage image = drawn({120, 120}, [](QPainter& p) {
        const Sketch sketch(p);
        sketch.rect(0, 0, 30, 100, 40, Qt::red);                           // corners capped at 15
        sketch.translated(60, 60).ellipse(0, 0, 20, 10, Qt::blue, 1, 90);  // turned upright
        sketch.stroke(u"Q", Qt::green, 4);                                 // nothing readable: nothing drawn
    });
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(15, 50), QColor(Qt::red));
    // The ellipse reaches 20 one way and 10 the other, so 17 below its centre is inside only once
    // it is turned.
    EXPECT_EQ(image.pixelColor(60, 77), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(77, 60).alpha(), 0);
    EXPECT_EQ(image.pixelColor(100, 10).alpha(), 0);
}
