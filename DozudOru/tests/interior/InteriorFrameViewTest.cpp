/*
 * Checks the still path of the interior view and the key under which a scene is drawn. The tests
 * build a scene state with InteriorScenes::preview, hand it to a view together with a key, and
 * compare the picture with one that a separate engine renders from the same state. Animations are
 * switched off before the view shows, so the frame counter moves in single steps and can be
 * compared exactly. The last test needs no view and looks at the key alone.
 */
#include "DozudOru/world/interior/InteriorFrameView.h"
#include "DozudOru/world/interior/InteriorScenes.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "api/records/Space.h"
#include "design-system/ui/Animations.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace interior_frame_view_test {

// Everything but the id is fixed, so two spaces made here differ in nothing else; the key test
// relies on that when it compares s1 with s2.
Space home(const QString& id)
{
    Space space;
    space.id = id;
    space.kind = QStringLiteral("home");
    space.owner = {QStringLiteral("user"), QStringLiteral("u1")};
    return space;
}

// Takes the state by value, so setting still does not reach the caller's copy. The scene time must
// be stillTimeMs, the moment the calm view draws, or the two pictures could not be compared pixel
// for pixel.
QImage fresh(const WorldAtlas& atlas, InteriorEngine::State state)
{
    state.still = true;
    InteriorEngine engine(atlas);
    const PixelRaster raster = engine.render(state, InteriorFrameView::stillTimeMs, 0);
    return WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height());
}

TEST(InteriorFrameView, CalmViewDrawsOneStillFrameScaledWithHardEdges)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_NE(atlas, nullptr);
    Animations::setEnabled(false);
    const InteriorEngine::State state = InteriorScenes::preview(*atlas, home(QStringLiteral("s1")), 12);
    InteriorFrameView view;
    const QSize canvas(int(atlas->interiors.size.w), int(atlas->interiors.size.h));
    // A whole factor in both directions leaves no margin, so scene pixel (x, y) starts at exactly
    // (3x, 3y) in the grabbed picture.
    view.resize(canvas * 3);
    view.setScene(state, InteriorScenes::previewKey(state));
    view.show();

    ASSERT_FALSE(view.frame().isNull());
    EXPECT_EQ(view.frames(), 1);
    EXPECT_EQ(view.lastTime(), InteriorFrameView::stillTimeMs);
    EXPECT_FALSE(view.running());
    const QImage expected = fresh(*atlas, state);
    EXPECT_EQ(view.frame(), expected);

    // Each scene pixel becomes a 3 × 3 block of the very same colour.
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage source = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const QPoint pixel : {QPoint(10, 10), QPoint(canvas.width() / 2, canvas.height() / 2),
                               QPoint(canvas.width() - 3, canvas.height() - 3)}) {
        const QRgb want = source.pixel(pixel);
        // Two opposite corners of the block are enough to catch smoothing: pixel (10, 10) covers
        // 30 to 32 both ways, and the offsets look at (30, 30) and (32, 32).
        for (const QPoint offset : {QPoint(0, 0), QPoint(2, 2)}) {
            // A pixel that is not opaque mixes with whatever the widget has behind it, so its
            // colour on screen cannot be foretold.
            if (qAlpha(want) == 255) {
                EXPECT_EQ(shown.pixel(pixel * 3 + offset), want) << pixel.x() << "," << pixel.y();
            }
        }
    }
}

TEST(InteriorFrameView, OnlyANewKeyShowsANewState)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_NE(atlas, nullptr);
    Animations::setEnabled(false);
    InteriorEngine::State day = InteriorScenes::preview(*atlas, home(QStringLiteral("s1")), 12);
    InteriorEngine::State night = day;
    night.sky = PixelScene::Sky::night;
    InteriorFrameView view;
    view.resize(200, 100);
    view.setScene(day, QStringLiteral("k1"));
    view.show();
    const QImage first = view.frame();

    // The state differs but the key does not, so the view must neither draw again nor change its
    // picture.
    view.setScene(night, QStringLiteral("k1"));
    EXPECT_EQ(view.frames(), 1);
    EXPECT_EQ(view.frame(), first);

    view.setScene(night, QStringLiteral("k2"));
    EXPECT_EQ(view.frames(), 2);
    EXPECT_EQ(view.frame(), fresh(*atlas, night));
    EXPECT_NE(view.frame(), first);
}

TEST(InteriorScenes, PreviewKeyNamesTheHouseAndItsPlacedPieces)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_NE(atlas, nullptr);
    Space bare = home(QStringLiteral("s1"));
    const InteriorEngine::State state = InteriorScenes::preview(*atlas, bare, 23);
    EXPECT_EQ(state.sky, PixelScene::Sky::night);
    EXPECT_TRUE(state.marks.isEmpty());
    EXPECT_TRUE(state.residents.isEmpty());
    QString ids;
    for (const PlacedPiece& piece : state.placed)
        ids += piece.id;
    EXPECT_EQ(InteriorScenes::previewKey(state), QStringLiteral("preview-") + state.house + QLatin1Char('-') + ids);
    // Another space with the same house and pieces shares the key.
    EXPECT_EQ(InteriorScenes::previewKey(InteriorScenes::preview(*atlas, home(QStringLiteral("s2")), 12)),
              InteriorScenes::previewKey(state));
}

}  // namespace interior_frame_view_test
