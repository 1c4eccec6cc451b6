#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/world/IslandThumb.h"
#include "DozudOru/world/PixelFrameRenderer.h"
#include "DozudOru/world/PixelWorldFraming.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/RoundedPicture.h"
#include "DozudOru/world/WorldCard.h"
#include "DozudOru/tests/world/PaintsSeen.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "api/records/Space.h"
#include "DozudOru/app/AppPreferences.h"
#include "design-system/ui/Animations.h"
#include "platform/async/AfterFirstPaint.h"
#include "testing/TempDir.h"
#include "testing/ManualClock.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pixel_world_view_test {

using PixelWorldFraming::Frame;
using PixelWorldFraming::Input;

Input viewOf(double w, double h)
{
    Input input;
    input.width = w;
    input.height = h;
    return input;
}

TEST(PixelWorldFraming, FrameSizeFollowsTheViewCameraInsetAndOverview)
{
    struct Case {
        const char* name;
        Input input;
        Frame frame;
    };
    const auto with = [](Input input, auto change) {
        change(input);
        return input;
    };
    const Input wide = viewOf(704, 352);
    const Case cases[] = {
        {"nearest camera", wide, {352, 176, 0}},
        {"camera 2", with(wide, [](Input& i) { i.camera = 2; }), {704, 352, 0}},
        {"camera beyond the far limit", with(wide, [](Input& i) { i.camera = 7; }), {704, 352, 0}},
        {"camera nearer than 1", with(wide, [](Input& i) { i.camera = 0.2; }), {352, 176, 0}},
        {"inset of half the height", with(wide, [](Input& i) { i.bottomInset = 176; }), {704, 352, 176}},
        // Nothing is left above such an inset: the world fills the view.
        {"inset as tall as the view", with(wide, [](Input& i) { i.bottomInset = 352; }), {352, 176, 0}},
        {"inset taller than the view", with(wide, [](Input& i) { i.bottomInset = 9000; }), {352, 176, 0}},
        {"scene height in a wide view", with(viewOf(300, 100), [](Input& i) { i.sceneHeight = 96; }), {288, 96, 0}},
        {"scene height in a tall view", with(viewOf(100, 300), [](Input& i) { i.sceneHeight = 96; }), {130, 96, 0}},
        {"overview of one island", with(wide, [](Input& i) { i.zoom = 1; i.islands = 1; }), {352, 176, 49}},
        {"overview of three islands", with(wide, [](Input& i) { i.zoom = 1; i.islands = 3; }), {560, 280, 78}},
        {"overview of five islands", with(wide, [](Input& i) { i.zoom = 1; i.islands = 5; }), {840, 420, 118}},
        // The whole overview, however tall the view's shape makes it.
        {"overview of eight islands", with(viewOf(1000, 800), [](Input& i) { i.zoom = 1; i.islands = 8; }), {1400, 1120, 314}},
        {"overview of six islands in a square view", with(viewOf(600, 600), [](Input& i) { i.zoom = 1; i.islands = 6; }),
         {1120, 1120, 314}},
        {"empty view", viewOf(0, 0), {130, 176, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelWorldFraming::frame(c.input), c.frame) << c.name;
}

TEST(PixelWorldFraming, HugeViewsAndInsetsNeverAskForAnUnboundedFrame)
{
    const Input cases[] = {
        viewOf(100000, 10),
        viewOf(10, 100000),
        viewOf(1'000'000, 1),
        [] {
            Input i = viewOf(704, 352);
            i.bottomInset = 351.5;
            return i;
        }(),
        [] {
            Input i = viewOf(3840, 2160);
            i.sceneHeight = 1'000'000;
            return i;
        }(),
        [] {
            Input i = viewOf(7680, 100);
            i.zoom = 1;
            i.islands = 1000;
            i.camera = 2;
            return i;
        }(),
    };
    for (const Input& input : cases) {
        const Frame frame = PixelWorldFraming::frame(input);
        EXPECT_LE(frame.width * frame.height, PixelWorldFraming::maxPixels) << input.width << "x" << input.height;
        EXPECT_GE(frame.height, PixelWorldFraming::minHeight) << input.width << "x" << input.height;
        EXPECT_LE(frame.lift, frame.height) << input.width << "x" << input.height;
        EXPECT_GE(frame.width, 130);
    }
}

TEST(PixelWorldFraming, OverviewEasesAQuarterOfTheWayAndSnapsWhenStill)
{
    double zoom = 0;
    const double expected[] = {0.25, 0.4375, 0.578125};
    for (double e : expected) {
        zoom = PixelWorldFraming::easeZoom(zoom, true, false);
        EXPECT_DOUBLE_EQ(zoom, e);
    }
    EXPECT_EQ(PixelWorldFraming::easeZoom(0.995, true, false), 1);
    EXPECT_EQ(PixelWorldFraming::easeZoom(0.3, false, true), 0);
    EXPECT_EQ(PixelWorldFraming::easeZoom(0, true, true), 1);
    EXPECT_EQ(PixelWorldFraming::overviewWidth(0), 280);
    EXPECT_EQ(PixelWorldFraming::overviewWidth(4), 840);
}

Space spaceOf(const QString& id, const QString& kind, const QString& name)
{
    Space space;
    space.id = id;
    space.kind = kind;
    space.name = name;
    return space;
}

QList<Space> threeSpaces()
{
    return {spaceOf("s1", "personal", "Home"), spaceOf("s2", "work", "Work"), spaceOf("s3", "family", "Family")};
}

PixelWorldEngine::State stillWorld(qint64 current)
{
    PixelWorldEngine::State state;
    for (const Space& space : threeSpaces())
        state.islands.append(IslandResolve::resolve(space));
    state.current = current;
    state.still = true;
    return state;
}

PixelFrameRenderer::Request requestOf(PixelWorldEngine::State state, double t, qint64 lift = 0)
{
    PixelFrameRenderer::Request request;
    request.state = std::move(state);
    request.t = t;
    request.width = 352;
    request.height = 176;
    request.lift = lift;
    return request;
}

TEST(PixelFrameRenderer, WithoutAnAtlasEveryFrameAndHitIsNothing)
{
    PixelFrameRenderer renderer(nullptr);
    EXPECT_TRUE(renderer.render(requestOf(stillWorld(0), 0)).result().isNull());
    EXPECT_TRUE(renderer.render(requestOf(stillWorld(0), 50)).result().isNull());
    EXPECT_FALSE(renderer.hit(170, 120, stillWorld(0)));
    EXPECT_FALSE(renderer.hasEngine());
    EXPECT_EQ(renderer.resizes(), 0);
}

TEST(PixelFrameRenderer, ResizesOnlyWhenTheSizeOrLiftChanges)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_TRUE(atlas);
    PixelFrameRenderer renderer(atlas);
    const QImage first = renderer.render(requestOf(stillWorld(0), 0)).result();
    ASSERT_EQ(first.size(), QSize(352, 176));
    renderer.render(requestOf(stillWorld(0), 50)).waitForFinished();
    EXPECT_EQ(renderer.resizes(), 1);
    renderer.render(requestOf(stillWorld(0), 100, 20)).waitForFinished();
    EXPECT_EQ(renderer.resizes(), 2);
    // The sky fills the top row; the frame is opaque.
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(first.pixel(351, 175)), 255);
}

// A frame comes as the engine drew it, in the window's pixel order: the
// same pixels as the engine's raster read as an image and converted.
TEST(PixelFrameRenderer, HandsTheEnginesFrameOverPixelForPixel)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_TRUE(atlas);
    PixelFrameRenderer renderer(atlas);
    PixelWorldEngine engine(*atlas);
    engine.resize(352, 176, 0, false);
    PixelWorldEngine::State state = stillWorld(1);
    state.sky = PixelScene::Sky::evening;
    const QImage frame = renderer.render(requestOf(state, 0)).result();
    const PixelRaster& raster = engine.render(state, 0, 0);
    const QImage expected = WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height())
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(frame.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(frame, expected);

    // Pixels that are not opaque keep their bytes too.
    PixelRaster odd(5, 3);
    for (qsizetype i = 0; i < odd.pixels().size(); i += 4) {
        const int alpha = int(i * 53 % 256);
        for (int ch = 0; ch < 3; ++ch)
            odd.pixels()[i + ch] = char((i * 37 + ch * 11) % (alpha + 1));
        odd.pixels()[i + 3] = char(alpha);
    }
    EXPECT_EQ(PixelFrameRenderer::windowImage(odd), WorldAtlas::qImage(odd.pixels(), 5, 3).convertToFormat(
                                                         QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(PixelFrameRenderer::windowImage(PixelRaster()).isNull());
}

// One island under a night sky whose stars twinkle from frame to frame.
PixelWorldEngine::State twinklingNight()
{
    PixelWorldEngine::State night = stillWorld(1);
    night.sky = PixelScene::Sky::night;
    night.still = false;
    return night;
}

// Frames are drawn into the images of earlier ones once nobody holds them;
// a frame still held (the one the view shows) keeps its pixels whatever is
// drawn after it.
TEST(PixelFrameRenderer, AFrameStillHeldIsNeverDrawnOver)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_TRUE(atlas);
    PixelFrameRenderer renderer(atlas);
    const PixelWorldEngine::State night = twinklingNight();
    const QImage held = renderer.render(requestOf(night, 0)).result();
    const QImage copy = held.copy();
    QImage last;
    for (int i = 1; i <= 12; ++i) {
        // Each frame dropped as soon as the next came: its image is free again.
        const QImage frame = renderer.render(requestOf(night, 700.0 * i)).result();
        EXPECT_NE(frame.constBits(), held.constBits()) << i;
        last = frame;
    }
    EXPECT_EQ(held, copy) << "the frame held kept its pixels";
    EXPECT_NE(last, held) << "the twinkling sky changed";
}

// Where a frame differs from the one before it: per band of eight rows, the
// runs of changed pixels, joined across neighbouring blocks of eight; a
// picture of another size everywhere.
TEST(PixelFrameRenderer, FindsWhereAFrameChanged)
{
    QImage before(40, 48, QImage::Format_ARGB32_Premultiplied);
    before.fill(qRgb(10, 20, 30));
    const auto changedAt = [&before](const QList<QPoint>& points) {
        QImage after = before.copy();
        for (const QPoint& point : points)
            after.setPixel(point, qRgb(200, 0, 0));
        return PixelFrameRenderer::changedPixels(before, after);
    };
    EXPECT_TRUE(changedAt({}).isEmpty());
    EXPECT_EQ(changedAt({{5, 3}}), QList<QRect>{QRect(5, 0, 1, 8)});
    EXPECT_EQ(changedAt({{7, 47}}), QList<QRect>{QRect(7, 40, 1, 8)});
    EXPECT_EQ(changedAt({{5, 3}, {30, 6}, {0, 17}}),
              (QList<QRect>{QRect(5, 0, 1, 8), QRect(30, 0, 1, 8), QRect(0, 16, 1, 8)}));
    EXPECT_EQ(changedAt({{39, 9}, {0, 10}}), (QList<QRect>{QRect(0, 8, 1, 8), QRect(39, 8, 1, 8)}));
    // Neighbouring blocks make one run, from its first change to its last.
    EXPECT_EQ(changedAt({{6, 2}, {9, 5}, {20, 4}}), (QList<QRect>{QRect(6, 0, 15, 8)}));
    EXPECT_EQ(changedAt({{1, 1}, {1, 9}, {1, 17}, {2, 1}, {38, 9}, {20, 17}}),
              (QList<QRect>{QRect(1, 0, 2, 8), QRect(1, 8, 1, 8), QRect(38, 8, 1, 8), QRect(1, 16, 1, 8),
                            QRect(20, 16, 1, 8)}));
    QList<QPoint> everywhere;
    for (int y = 0; y < 48; y += 4)
        for (int x = 0; x < 40; x += 3)
            everywhere.append({x, y});
    const QList<QRect> allOver = changedAt(everywhere);
    QRegion allOverRegion;
    for (const QRect& part : allOver)
        allOverRegion += part;
    EXPECT_EQ(allOverRegion, QRegion(0, 0, 40, 48));

    // Flakes over a still sky repaint apart; a great many of them, a span a
    // band, and changes all over the picture as one part.
    QImage wide(400, 96, QImage::Format_ARGB32_Premultiplied);
    wide.fill(qRgb(10, 20, 30));
    QImage apart = wide.copy();
    apart.setPixel(3, 2, qRgb(200, 0, 0));
    apart.setPixel(150, 5, qRgb(200, 0, 0));
    EXPECT_EQ(PixelFrameRenderer::changedPixels(wide, apart), (QList<QRect>{QRect(3, 0, 1, 8), QRect(150, 0, 1, 8)}));
    const auto starsEvery = [&wide](int step) {
        QImage stars = wide.copy();
        for (int y = 0; y < wide.height(); y += 3)
            for (int x = 0; x < wide.width(); x += step)
                stars.setPixel(x, y, qRgb(255, 248, 220));
        stars.setPixel(399, 0, qRgb(255, 248, 220));
        return PixelFrameRenderer::changedPixels(wide, stars);
    };
    const QList<QRect> flakes = starsEvery(50);
    // Eight a band of rows, and the one at the right edge.
    EXPECT_EQ(flakes.size(), 12 * 8 + 1);
    EXPECT_TRUE(std::all_of(flakes.begin(), flakes.end(), [](const QRect& part) { return part.width() == 1; }));
    EXPECT_EQ(starsEvery(16), QList<QRect>{QRect(0, 0, 400, 96)});
    EXPECT_EQ(PixelFrameRenderer::changedPixels(before, QImage(41, 48, QImage::Format_ARGB32_Premultiplied)),
              QList<QRect>{QRect(0, 0, 41, 48)});
}

// The renderer says what each frame changed from the one drawn before it,
// as comparing the two finds, and says nothing against any other picture.
TEST(PixelFrameRenderer, KnowsWhatAFrameChangedFromTheOneBefore)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_TRUE(atlas);
    PixelFrameRenderer renderer(atlas);
    const PixelWorldEngine::State night = twinklingNight();
    QImage shown = renderer.render(requestOf(night, 0)).result();
    const QImage first = shown;
    for (int i = 1; i <= 6; ++i) {
        const QImage frame = renderer.render(requestOf(night, 50.0 * i)).result();
        const std::optional<QList<QRect>> changes = renderer.changes(frame, shown);
        ASSERT_TRUE(changes) << i;
        EXPECT_EQ(*changes, PixelFrameRenderer::changedPixels(shown, frame)) << i;
        EXPECT_FALSE(changes->isEmpty()) << "the stars twinkle";
        EXPECT_FALSE(renderer.changes(frame, first) && i > 1) << "not the frame before it";
        EXPECT_FALSE(renderer.changes(frame, frame.copy())) << "another picture";
        shown = frame;
    }
    // A frame drawn into after it was handed over is compared by the view.
    QImage touched = shown;
    const QImage next = renderer.render(requestOf(night, 400)).result();
    touched.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_FALSE(renderer.changes(next, touched));
}

// The areas of the island in the middle, as a hit test finds them on a grid.
QSet<QString> areasFound(PixelFrameRenderer& renderer, const PixelWorldEngine::State& state)
{
    QSet<QString> found;
    for (int y = 0; y < 176; y += 3)
        for (int x = 0; x < 352; x += 3)
            if (const auto hit = renderer.hit(x, y, state); hit && hit->kind == PixelScene::Hit::Kind::area)
                found.insert(hit->area);
    return found;
}

TEST(PixelFrameRenderer, HitsFindThePlacesOfTheFocusedIslandEvenDuringASlide)
{
    PixelFrameRenderer renderer(WorldAtlas::bundled());
    renderer.render(requestOf(stillWorld(0), 0)).waitForFinished();
    EXPECT_EQ(areasFound(renderer, stillWorld(0)), (QSet<QString>{"house", "left", "right"}));
    EXPECT_EQ(renderer.hit(351, 120, stillWorld(0)), PixelScene::Hit::ofIsland(1));

    // Just after the focus moved to the next island the strip has hardly
    // moved, and a click still reaches the places of the island in focus,
    // as it will once the slide has ended.
    PixelWorldEngine::State sliding = stillWorld(1);
    sliding.still = false;
    renderer.render(requestOf(sliding, 1000)).waitForFinished();
    renderer.render(requestOf(sliding, 1016)).waitForFinished();
    const auto midSlide = renderer.hit(176, 120, sliding);
    EXPECT_NE(midSlide, PixelScene::Hit::ofIsland(0));
    EXPECT_EQ(areasFound(renderer, sliding), (QSet<QString>{"house", "left", "right"}));
    renderer.render(requestOf(sliding, 9000)).waitForFinished();
    EXPECT_EQ(renderer.hit(176, 120, sliding), midSlide);
    EXPECT_EQ(areasFound(renderer, sliding), (QSet<QString>{"house", "left", "right"}));
}

TEST(IslandThumb, DrawsTheIslandAtItsHeightPlusSixteenInTheViewsShape)
{
    EXPECT_EQ(IslandThumb::pixelSize(QSize(340, 170), 64), QSize(160, 80));
    EXPECT_TRUE(IslandThumb::pixelSize(QSize(0, 170), 64).isEmpty());
    const Space home = threeSpaces().first();
    const QDateTime noon(QDate(2026, 7, 1), QTime(12, 0));
    EXPECT_TRUE(IslandThumb::still(home, QSize(340, 170), noon, nullptr, false).isNull());
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(IslandThumb::still(home, QSize(340, 0), noon, atlas, false).isNull());
    const QImage day = IslandThumb::still(home, QSize(680, 170), noon, atlas, false);
    const QSize expected = IslandThumb::pixelSize(QSize(680, 170), atlas->island.h);
    ASSERT_EQ(day.size(), expected);
    // The sky of noon is lighter at the top than the sky of midnight.
    const QImage night = IslandThumb::still(home, QSize(680, 170), QDateTime(QDate(2026, 7, 1), QTime(0, 0)), atlas, false);
    EXPECT_GT(qGray(day.pixel(2, 1)), qGray(night.pixel(2, 1)));
    // A narrow view still gets the engine's narrowest frame.
    EXPECT_EQ(IslandThumb::still(home, QSize(40, 170), noon, atlas, false).width(), 130);
}

// A drag over the world arms the press guard of the kit buttons: on a clock
// of the test's own, and forgotten afterwards, so that no later test finds
// its presses ignored.
class PixelWorldViewTest : public ::testing::Test {
protected:
    ManualClock pressClock;
    PixelWorldView view{std::make_unique<PixelFrameRenderer>(WorldAtlas::bundled())};

    void SetUp() override
    {
        PressGuard::setClock(&pressClock);
        PressGuard::reset();
        view.resize(704, 352);
        view.setSpaces(threeSpaces());
        view.setNow([] { return QDateTime(QDate(2026, 7, 1), QTime(12, 0)); });
    }
    void TearDown() override
    {
        PressGuard::setClock(nullptr);
        PressGuard::reset();
    }
};

TEST_F(PixelWorldViewTest, StepsMoveBetweenIslandsAndPastTheEndsAskForTheOverview)
{
    QSignalSpy asked(&view, &PixelWorldView::overviewRequested);
    view.step(-1);
    EXPECT_EQ(view.current(), 0);
    EXPECT_EQ(asked.count(), 1);
    view.step(1);
    view.step(1);
    EXPECT_EQ(view.current(), 2);
    view.step(1);
    EXPECT_EQ(view.current(), 2);
    EXPECT_EQ(asked.count(), 2);
    // From the overview a forward step lands on the first island.
    view.setOverview(true);
    view.step(1);
    EXPECT_EQ(view.current(), 0);
    EXPECT_FALSE(view.overview());
    view.setOverview(true);
    view.step(-1);
    EXPECT_EQ(view.current(), 2);
}

// The arrows, +/− and Escape are no keys of the world: the island, the
// camera and the overview stay.
TEST_F(PixelWorldViewTest, NoKeyStepsZoomsOrLeavesTheOverview)
{
    const auto press = [this](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    };
    const double camera = view.camera();
    for (const int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Escape}) {
        press(key);
        EXPECT_EQ(view.current(), 0) << key;
        EXPECT_EQ(view.camera(), camera) << key;
    }
    view.setOverview(true);
    press(Qt::Key_Escape);
    EXPECT_TRUE(view.overview());
}

// One pinch from the camera 1, each magnification the whole change so far.
TEST_F(PixelWorldViewTest, MagnificationKeepsTheCameraWithinItsLimits)
{
    struct Case {
        double magnification;
        double camera;
    };
    const Case cases[] = {{0.5, 2}, {0.25, 2}, {4, 1}, {0.8, 1.25}, {0, 1.25}, {-1, 1.25}};
    for (const Case& c : cases) {
        view.pinchChanged(c.magnification);
        EXPECT_DOUBLE_EQ(view.camera(), c.camera) << c.magnification;
    }
    view.pinchEnded();
    view.setPinchToZoom(false);
    view.pinchChanged(0.5);
    EXPECT_DOUBLE_EQ(view.camera(), 1.25);
}

// A pinch, the touchpad's or the wheel's with Ctrl held, counts from the
// camera it began at: past a limit and back it returns there, and the next
// pinch begins where this one left. A plain wheel turn is no pinch.
TEST_F(PixelWorldViewTest, APinchCountsFromTheCameraItStartedFrom)
{
    PixelWorldView* world = nullptr;
    const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        const QPointF centre = QRectF(world->rect()).center();
        QWheelEvent event(centre, world->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(world, &event);
    };
    const auto gesture = [&](Qt::NativeGestureType type, double value = 0) {
        const QPointF centre = QRectF(world->rect()).center();
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, centre, centre,
                                  world->mapToGlobal(centre), value, QPointF());
        QCoreApplication::sendEvent(world, &event);
    };
    struct Case {
        const char* name;
        std::function<void()> begin;
        // Nearer twice over (past the near limit), then back as far.
        std::function<void()> nearer;
        std::function<void()> back;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"wheel with Ctrl", [] {}, [&] { wheel(5); wheel(5); }, [&] { wheel(-5); wheel(-5); }, [&] { wheel(1, {}); }},
        {"touchpad",
         [&] { gesture(Qt::BeginNativeGesture); },
         [&] { gesture(Qt::ZoomNativeGesture, 1); gesture(Qt::ZoomNativeGesture, 1); },
         [&] { gesture(Qt::ZoomNativeGesture, -0.5); gesture(Qt::ZoomNativeGesture, -0.5); },
         [&] { gesture(Qt::EndNativeGesture); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelWorldView made(std::make_unique<PixelFrameRenderer>(nullptr));
        world = &made;
        made.resize(704, 352);
        made.setDistance(1.5);
        c.begin();
        c.nearer();
        EXPECT_DOUBLE_EQ(made.camera(), 1);
        c.back();
        EXPECT_DOUBLE_EQ(made.camera(), 1.5);
        c.nearer();
        c.end();
        // The next one begins at 1, where this one left.
        c.begin();
        c.back();
        EXPECT_DOUBLE_EQ(made.camera(), 2);
        c.end();
        // A plain wheel turn leaves the camera.
        wheel(5, {});
        EXPECT_DOUBLE_EQ(made.camera(), 2);
    }
}

TEST_F(PixelWorldViewTest, AThirtyOnePointSwipeStepsAndThirtyDoesNot)
{
    const auto drag = [this](double dx, double dy) {
        const QPointF from(400, 200);
        const QPointF to = from + QPointF(dx, dy);
        QMouseEvent press(QEvent::MouseButtonPress, from, from, Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::sendEvent(&view, &move);
        QCoreApplication::sendEvent(&view, &release);
    };
    drag(-30, 0);
    EXPECT_EQ(view.current(), 0);
    drag(-31, 10);
    EXPECT_EQ(view.current(), 1);
    drag(20, -40);
    EXPECT_EQ(view.current(), 1);
    drag(45, 5);
    EXPECT_EQ(view.current(), 0);
}

TEST_F(PixelWorldViewTest, ClicksOnPlacesReachTheHostAndOnOtherIslandsFocusThem)
{
    view.renderNow();
    ASSERT_FALSE(view.image().isNull());
    QSignalSpy chosen(&view, &PixelWorldView::areaChosen);
    // The frame is shown twice its size: the next island's edge is at the
    // right of the view.
    view.clickAt(QPointF(700, 240));
    EXPECT_EQ(view.current(), 1);
    view.renderNow();
    for (int y = 0; y < 352 && chosen.isEmpty(); y += 6)
        for (int x = 200; x < 500 && chosen.isEmpty(); x += 6)
            view.clickAt(QPointF(x, y));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<Space>().id, "s2");
}

TEST_F(PixelWorldViewTest, FramesRunWhileShownAndStopWhenHidden)
{
    Animations::setEnabled(true);
    view.show();
    EXPECT_TRUE(waitFor([this] { return !view.image().isNull(); }));
    view.hide();
    EXPECT_TRUE(waitFor([this] { return !view.running(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.running());
    Animations::setEnabled(false);
}

// Frames run twenty a second; each paints again only the part of the
// picture it changed (the clouds, the mascot's steps), never the whole
// scene for a few pixels, and the view shows the frame as painting it whole
// shows it. Frames that change nothing (no art to draw) paint nothing.
TEST_F(PixelWorldViewTest, AFramePaintsOnlyWhatItChanged)
{
    Animations::setEnabled(true);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    ASSERT_TRUE(waitFor([this] { return !view.image().isNull(); }));
    QTest::qWait(200);
    const PaintsSeen paints(view);
    QTest::qWait(600);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QRegion scene(QRect(QPoint(0, 0), view.sceneSize()));
    ASSERT_FALSE(paints.regions.isEmpty());
    for (const QRegion& region : paints.regions)
        EXPECT_FALSE((scene - region).isEmpty());
    EXPECT_EQ(pixelsUnlikeAWholePaint(view), 0);

    PixelWorldView bare(std::make_unique<PixelFrameRenderer>(nullptr));
    bare.resize(704, 352);
    bare.show();
    bare.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bare, eventWaitMs));
    QTest::qWait(200);
    ASSERT_TRUE(bare.running());
    const PaintsSeen nothing(bare);
    QTest::qWait(400);
    EXPECT_TRUE(nothing.regions.isEmpty());
    Animations::setEnabled(false);
}

// Today's card paints its world whole only once: the scene is opaque but in
// its rounded corners, which the card paints over what lies beneath, pixel
// for pixel as the scene's own rounded paint; a click there still reaches
// the scene.
TEST(WorldCardScene, IsOpaqueButForItsCornersWhichTheCardPaintsAndHandsOn)
{
    WorldCard card(240);
    card.resize(600, 240);
    card.setSpaces({spaceOf("s1", "personal", "Home")});
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    auto* scene = card.findChild<PixelWorldView*>();
    ASSERT_NE(scene, nullptr);
    scene->renderNow();
    ASSERT_FALSE(scene->image().isNull());
    const QRect all = scene->rect();
    const QRegion opaque = scene->opaquePart();
    EXPECT_TRUE(scene->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(opaque.contains(all.center()));
    for (const QPoint corner : {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()})
        EXPECT_FALSE(opaque.contains(corner));

    // The top of the card (the bar with its pills lies over the bottom), as
    // painting the frame shown whole paints it: after a frame drawn at once,
    // and after frames that each changed a part of the one before.
    const auto unlikeAWholePaint = [&](bool onScreen = false) {
        // On screen: what the window holds after the parts each frame
        // repainted; else the card painted afresh.
        const QImage shown = (onScreen ? card.screen()->grabWindow(card.winId()) : card.grab())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage whole(shown.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(shown.pixel(0, 0));
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QImage& picture = scene->image();
        const double w = 240.0 / picture.height() * picture.width();
        RoundedPicture().paint(painter, picture, QRectF((600 - w) / 2, 0, w, 240), all, 14);
        painter.end();
        int unlike = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 600; ++x)
                unlike += shown.pixel(x, y) != whole.pixel(x, y);
        return unlike;
    };
    EXPECT_EQ(unlikeAWholePaint(), 0);
    Animations::setEnabled(true);
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card, eventWaitMs));
    const qint64 first = scene->image().cacheKey();
    ASSERT_TRUE(waitFor([&] { return scene->image().cacheKey() != first; }));
    QTest::qWait(400);
    EXPECT_EQ(unlikeAWholePaint(), 0);
    Animations::setEnabled(false);
    QTest::qWait(200);
    EXPECT_EQ(unlikeAWholePaint(true), 0);

    struct Presses : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } presses;
    scene->installEventFilter(&presses);
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(presses.count, 1);
}

// At a start the world asks for no frame before the program's first frame
// is on screen (its frame waits for the art, and a start that quits there
// has no use for it); once that frame is there, it draws.
TEST_F(PixelWorldViewTest, AtAStartTheFirstFrameWaitsForTheProgramsFirstFrame)
{
    Animations::setEnabled(true);
    AfterFirstPaint::beginWaiting();
    view.show();
    EXPECT_FALSE(view.running());
    EXPECT_TRUE(view.image().isNull());
    AfterFirstPaint::painted();
    EXPECT_TRUE(waitFor([this] { return !view.image().isNull(); }));
    view.hide();
    Animations::setEnabled(false);
}

TEST(PixelWorldView, FramesRunOnlyWhileActiveAndShownAndSlowlyWhenCalm)
{
    struct Case {
        bool active;
        bool shown;
        bool still;
        std::optional<int> period;
    };
    const Case cases[] = {
        {true, true, false, 50},
        {true, true, true, 500},
        {false, true, false, std::nullopt},
        {true, false, false, std::nullopt},
        {false, false, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelWorldView::framePeriodMs(c.active, c.shown, c.still), c.period)
            << c.active << c.shown << c.still;
}

// A frame drawn at once leaves the loop running in an active program, so
// that turning motion on later moves the world without another change of
// the window's state.
TEST_F(PixelWorldViewTest, AFrameDrawnAtOnceLeavesTheLoopRunning)
{
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    ASSERT_TRUE(waitFor([this] { return !view.image().isNull() && view.pendingPeriodMs().has_value(); }));
    view.renderNow();
    EXPECT_EQ(view.pendingPeriodMs(), 500) << "still, it looks again twice a second";
    const qint64 drawn = view.image().cacheKey();
    Animations::setEnabled(true);
    EXPECT_TRUE(waitFor([&] { return view.image().cacheKey() != drawn; }));
    Animations::setEnabled(false);
}

// The world moves for as long as its window is active, calms to two looks
// a second with "lessMotion", and a minimised window draws one fresh frame
// and then nothing until it comes back.
TEST_F(PixelWorldViewTest, TheLoopRunsCalmsAndParksWithTheWindow)
{
    Animations::setEnabled(true);
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    ManualClock clock;
    AppPreferences preferences(defaults, clock);
    view.setPreferences(&preferences);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    QSet<qint64> frames;
    ASSERT_TRUE(waitFor([&] {
        frames.insert(view.image().cacheKey());
        return frames.size() > 12;
    }));
    ASSERT_TRUE(waitFor([&] { return view.pendingPeriodMs().has_value(); }));
    EXPECT_EQ(view.pendingPeriodMs(), 50);

    preferences.setBehavior(QStringLiteral("lessMotion"), true, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return view.pendingPeriodMs().has_value(); }));
    EXPECT_EQ(view.pendingPeriodMs(), 500);
    preferences.setBehavior(QStringLiteral("lessMotion"), false, std::nullopt);

    const qint64 before = view.image().cacheKey();
    view.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(waitFor([&] { return !view.running(); }));
    EXPECT_NE(view.image().cacheKey(), before) << "one fresh frame";
    EXPECT_FALSE(view.pendingPeriodMs());
    view.setWindowState(Qt::WindowNoState);
    // A desktop gives the restored window the keyboard again; this platform
    // leaves that to the program.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    ASSERT_TRUE(waitFor([&] { return view.pendingPeriodMs() == 50; }));
    view.hide();
    view.setPreferences(nullptr);
    Animations::setEnabled(false);
}

TEST_F(PixelWorldViewTest, TheStateDescribesTheFocusedIslandLimitedToTheList)
{
    view.setCurrent(9);
    const PixelWorldEngine::State state = view.engineState(QDateTime(QDate(2026, 3, 20), QTime(22, 0)));
    EXPECT_EQ(state.current, 2);
    EXPECT_EQ(state.sky, PixelScene::Sky::night);
    EXPECT_EQ(state.islands.size(), 3);
    EXPECT_EQ(state.ages.size(), 3);
    view.setOverview(true);
    EXPECT_EQ(view.engineState(QDateTime::currentDateTime()).current, 1);
    view.setSpaces({});
    const PixelWorldEngine::State empty = view.engineState(QDateTime::currentDateTime());
    EXPECT_EQ(empty.current, 0);
    EXPECT_TRUE(empty.ages.isEmpty());
    EXPECT_TRUE(view.accessibleName().isEmpty());
}

// The marks and ages a frame is drawn with follow the items at once, an item
// that falls due within the minute the view keeps them, a later day and a
// clock set back.
TEST_F(PixelWorldViewTest, MarksAndAgesFollowTheItemsAndTheClock)
{
    const QDateTime noon(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC);
    const auto task = [](const char* id, const char* spaceId, const QDateTime& due) {
        Item item;
        item.id = QString::fromLatin1(id);
        item.spaceId = QString::fromLatin1(spaceId);
        item.dueAt = due;
        return item;
    };
    view.setItems({task("soon", "s1", noon.addSecs(30)), task("late", "s2", noon.addSecs(-36 * 3600))});
    struct Case {
        const char* name;
        QDateTime now;
        bool hot;
        qint64 workAge;
    };
    const Case cases[] = {
        {"before the due time", noon, false, 1},
        {"past it within the minute", noon.addSecs(31), true, 1},
        {"a day later", noon.addDays(1), true, 2},
        {"the clock set back", noon.addSecs(-3600), false, 1},
    };
    for (const Case& c : cases) {
        const PixelWorldEngine::State state = view.engineState(c.now.toLocalTime());
        EXPECT_EQ(state.marks.value(QStringLiteral("house")).count, 1) << c.name;
        EXPECT_EQ(state.marks.value(QStringLiteral("house")).hot, c.hot) << c.name;
        ASSERT_EQ(state.ages.size(), 3) << c.name;
        EXPECT_EQ(state.ages.at(1), c.workAge) << c.name;
    }
    view.setItems({});
    const PixelWorldEngine::State empty = view.engineState(noon.addSecs(31));
    EXPECT_EQ(empty.marks.value(QStringLiteral("house")).count, 0);
    EXPECT_EQ(empty.ages.at(1), 0);

    // Counted items not given add to their areas, an unknown area to the
    // house; they are never late.
    view.setItems({task("soon", "s1", noon.addSecs(30))});
    view.setUnlistedAreas({{"s1", {{"left", 2}, {"", 3}, {"attic", 1}}}, {"s2", {{"right", 5}}}});
    const PixelWorldEngine::State counted = view.engineState(noon.addSecs(10));
    EXPECT_EQ(counted.marks.value(QStringLiteral("house")), (PixelScene::Mark{5, false}));
    EXPECT_EQ(counted.marks.value(QStringLiteral("left")), (PixelScene::Mark{2, false}));
    EXPECT_EQ(counted.marks.value(QStringLiteral("right")), (PixelScene::Mark{0, false}));
}

}  // namespace pixel_world_view_test
