/*
 * Drives a SpacesMapCamera directly, without a window or a running clock. Gestures go in as pinch
 * and pan calls, and the result is read back as the camera composed for a view and a box, or as
 * the settled scale and offset. Times are plain numbers given by the test: a call that may start a
 * glide takes the moment it starts, and advance takes the moment reached, not the time passed.
 * With reduced motion the end position is there at once, which the limit and fit tests use to skip
 * the glide.
 */
#include "DozudOru/world/map/SpacesMapCamera.h"

#include "ZazorKit/scene/WorldMap.h"

#include <gtest/gtest.h>

namespace spaces_map_camera_test {

// The numbers expected below rest on these two sizes: the box is as wide as the view but 100
// lower, so the fit is 1 and the vertical limits differ from the horizontal ones.
const QRectF box(-300, -200, 600, 400);
const QSizeF view(600, 500);

void expectNear(QSizeF actual, QSizeF expected, const char* name)
{
    // The tolerance is for values such as 500 - 400 / 3, which have no exact binary form.
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << name;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << name;
}

TEST(SpacesMapCamera, ComposesTheSettledZoomWithTheLivePinchAndDrag)
{
    SpacesMapCamera camera;
    // At rest the box's width fills the view: fit 1 here.
    EXPECT_EQ(camera.camera(view, box), (MapCamera{box, 1, QSizeF(0, 0)}));
    // The point under the pinch stays in place, so the offset moves against it: from offset 0 at
    // twice the zoom, x is 100 - 2 * 100 = -100 and y is 50 - 2 * 50 = -50.
    camera.pinchChanged(QPointF(100, 50), 2);
    EXPECT_EQ(camera.camera(view, box), (MapCamera{box, 2, QSizeF(-100, -50)}));
    camera.pinchEnded(QPointF(100, 50), 2, view, box, 0);
    // The drag is not ended, yet it already counts on top of the settled pinch: -100 + 30 and -50
    // - 20 give -70 for both.
    camera.panChanged(QSizeF(30, -20));
    EXPECT_EQ(camera.camera(view, box), (MapCamera{box, 2, QSizeF(-70, -70)}));
    EXPECT_TRUE(camera.moved());
    // The fit follows the width alone: 1200 / 600 = 2, times the settled zoom 2, gives 4. The
    // height would allow only 500 / 400.
    const MapCamera shown = camera.camera(QSizeF(1200, 500), box);
    EXPECT_DOUBLE_EQ(shown.scale, 4);
    // Screen and picture points go back and forth.
    const QPointF q(40, -30);
    EXPECT_NEAR(shown.toPicture(shown.toScreen(q)).x(), q.x(), 1e-9);
    EXPECT_NEAR(shown.toPicture(shown.toScreen(q)).y(), q.y(), 1e-9);
}

TEST(SpacesMapCamera, PinchesEndWithinTheZoomLimits)
{
    struct Case {
        const char* name;
        double start;
        double magnification;
        double scale;
    };
    // The second pinch multiplies the zoom left by the first: 2 * 5 = 10 is held at 6, and 1 * 0.1
    // at 0.6.
    const Case cases[] = {
        {"scale 2, pinch 5", 2, 5, 6},
        {"scale 1, pinch 0.1", 1, 0.1, 0.6},
        {"within the limits", 1, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        SpacesMapCamera camera;
        // Without this, a pinch that ends beyond a limit could still be on its way when the scale
        // is read.
        camera.setReduceMotion(true);
        camera.pinchEnded(QPointF(), c.start, view, box, 0);
        camera.pinchEnded(QPointF(300, 250), c.magnification, view, box, 0);
        EXPECT_DOUBLE_EQ(camera.scale(), c.scale) << c.name;
        EXPECT_FALSE(camera.gliding()) << c.name;
    }
    // The picture does not move when a pinch ends inside the limits: the
    // point under the pinch stays where it was.
    SpacesMapCamera camera;
    // The same point is looked up during the pinch and after it, so a jump at the moment of
    // settling would show as a difference.
    camera.pinchChanged(QPointF(300, 250), 1.5);
    const QPointF before = camera.camera(view, box).toPicture(QPointF(300, 250));
    camera.pinchEnded(QPointF(300, 250), 1.5, view, box, 0);
    const QPointF after = camera.camera(view, box).toPicture(QPointF(300, 250));
    EXPECT_NEAR(before.x(), after.x(), 1e-9);
    EXPECT_NEAR(before.y(), after.y(), 1e-9);
}

TEST(SpacesMapCamera, ADragBeyondTheBoundsGlidesBackToAThirdInSight)
{
    // Content 600 × 400 at zoom 1: a third of it is 200 × 133.3.
    const QSizeF clamped = SpacesMapCamera::clampedOffset(QSizeF(-900, 900), 1, 1, box, view);
    // The far drag would leave nothing in view. Held back, the picture's right third stays at the
    // view's left edge, x = -400, and its top third at the bottom edge, y = 366.7.
    expectNear(clamped, QSizeF(200 - 600, 500 - 400.0 / 3), "far out");
    expectNear(SpacesMapCamera::clampedOffset(QSizeF(50, 60), 1, 1, box, view), QSizeF(50, 60), "inside");

    SpacesMapCamera inside;
    inside.panEnded(QSizeF(50, 60), view, box, 0);
    EXPECT_FALSE(inside.gliding());
    EXPECT_EQ(inside.offset(), QSizeF(50, 60));

    SpacesMapCamera out;
    // The glide starts at 10, so the moments given to advance below count from there: halfway it
    // still runs, and at exactly 10 + roomGlide it is over.
    out.panEnded(QSizeF(-900, 900), view, box, 10);
    ASSERT_TRUE(out.gliding());
    out.advance(10 + WorldMap::roomGlide / 2);
    EXPECT_TRUE(out.gliding());
    out.advance(10 + WorldMap::roomGlide);
    EXPECT_FALSE(out.gliding());
    expectNear(out.offset(), clamped, "after the glide");
}

TEST(SpacesMapCamera, EntersARoomAndGlidesBackWhenItCloses)
{
    const QPointF slot(12, 0);
    // openRoom is not given this frame, so the pose worked out here matches only while these
    // numbers agree with the frame the camera itself uses.
    const QRectF frame(-136, -126, 272, 286);
    const WorldMap::CameraPose pose = WorldMap::roomCamera(slot, box, frame, 600, 80);
    for (const bool reduce : {false, true}) {
        SpacesMapCamera camera;
        camera.setReduceMotion(reduce);
        // Moves the camera off its starting place first, so that the way back has to lead to a
        // remembered pose and not just to zero.
        camera.panEnded(QSizeF(20, 30), view, box, 0);
        bool entered = false;
        // With motion the callback runs later, from advance, and writes to the local variable,
        // which therefore has to outlive the glide.
        camera.openRoom(slot, box, 600, 80, 1, [&entered] { entered = true; });
        // The room opens only once the camera stands on it.
        EXPECT_EQ(entered, reduce);
        camera.advance(1 + WorldMap::roomGlide);
        EXPECT_TRUE(entered);
        EXPECT_DOUBLE_EQ(camera.scale(), pose.scale);
        expectNear(camera.offset(), pose.offset, "room");
        ASSERT_TRUE(camera.beforeRoom());
        // Closing leads back to the pose kept by openRoom and then forgets it, so a second close
        // has nowhere to go.
        camera.roomClosed(2);
        camera.advance(2 + WorldMap::roomGlide);
        EXPECT_DOUBLE_EQ(camera.scale(), 1);
        expectNear(camera.offset(), QSizeF(20, 30), "back");
        EXPECT_FALSE(camera.beforeRoom());
        // Closed again without a room: the camera stays.
        camera.roomClosed(3);
        EXPECT_FALSE(camera.gliding());
    }
}

TEST(SpacesMapCamera, TheFitPlacesHomeFramesAnOpenRoomAndLeavesAMovedCamera)
{
    const QRectF home(0, 0, 20, 10);
    // Only the vertical place of home has to be worked out; the box fills the view's width, so the
    // expected horizontal offset is 0.
    const double h = SpacesMapCamera::homeOffset(view, box, home);
    EXPECT_GE(h, 0);
    struct Case {
        const char* name;
        QSizeF size;
        bool inside;
        std::optional<QPointF> slot;
        bool moved;
        SpacesMapCamera::FitResult result;
    };
    using R = SpacesMapCamera::FitResult;
    // With inside set, the slot decides between framing the room and reporting it gone. Otherwise
    // home is placed, unless the view is too small or the user has moved the camera.
    const Case cases[] = {
        {"home", view, false, std::nullopt, false, R::home},
        {"100 high", QSizeF(600, 100), false, std::nullopt, false, R::nothing},
        {"no width", QSizeF(0, 500), false, std::nullopt, false, R::nothing},
        {"moved by the user", view, false, std::nullopt, true, R::nothing},
        {"room open", view, true, QPointF(12, 0), false, R::framedRoom},
        {"room's space gone", view, true, std::nullopt, false, R::roomGone},
    };
    for (const Case& c : cases) {
        SpacesMapCamera camera;
        camera.setReduceMotion(true);
        // A drag of (5, 5) stays within the bounds, so it settles where it ends and marks the
        // camera as moved.
        if (c.moved)
            camera.panEnded(QSizeF(5, 5), view, box, 0);
        EXPECT_EQ(camera.fitTo({c.size, box, home, 80, c.inside, c.slot}), c.result) << c.name;
        if (c.result == R::home) {
            EXPECT_EQ(camera.offset(), QSizeF(0, h)) << c.name;
        }
        if (c.result == R::framedRoom) {
            // Framed at once, and the home camera kept to return to.
            ASSERT_TRUE(camera.beforeRoom()) << c.name;
            // This camera was never placed before, so the home pose kept here can only come from
            // the same fitTo call: it settles home first and then frames the room.
            EXPECT_EQ(*camera.beforeRoom(), (SpacesMapCamera::Pose{1, QSizeF(0, h)})) << c.name;
            EXPECT_TRUE(camera.moved());
        }
        if (c.moved) {
            EXPECT_EQ(camera.offset(), QSizeF(5, 5)) << c.name;
        }
    }
}

} // namespace spaces_map_camera_test
