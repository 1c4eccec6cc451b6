#include "ZazorKit/figures/Avatar.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/AvatarFigureView.h"
#include "design-system/ui/MotionCalm.h"
#include "design-system/ui/PetFigureView.h"
#include "design-system/ui/VovuvadoView.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace figure_view_test {

// Restores the animation switch a test turned.
class AnimationSwitch {
public:
    explicit AnimationSwitch(bool enabled) : before_(Animations::enabled()) { Animations::setEnabled(enabled); }
    ~AnimationSwitch() { Animations::setEnabled(before_); }

private:
    bool before_;
};

QImage drawn(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Counts the paints a widget receives while it lives.
struct FigurePaints : QObject {
    explicit FigurePaints(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// Runs the event loop for `ms`.
void runFor(qint64 ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace figure_view_test

using namespace figure_view_test;

TEST(FigureView, OnlyAShownFigureWithMotionAllowedIsRedrawnToMove)
{
    const AnimationSwitch on(true);
    AvatarFigureView working(Avatar::standard(), std::nullopt, PresenceMode::cooking);
    AvatarFigureView idle(Avatar::standard(), Mood::good, PresenceMode::none);
    PetFigureView pet(std::nullopt);
    VovuvadoView mascot(true);
    EXPECT_FALSE(working.isAnimating());  // not shown yet
    for (QWidget* view : QList<QWidget*>{&working, &idle, &pet, &mascot})
        view->show();
    EXPECT_TRUE(working.isAnimating());
    EXPECT_FALSE(idle.isAnimating());
    EXPECT_FALSE(pet.isAnimating());
    EXPECT_TRUE(mascot.isAnimating());
    working.hide();
    EXPECT_FALSE(working.isAnimating());

    // A change of the figure starts or stops the motion.
    idle.setFigure(AvatarFigure(Avatar::standard(), std::nullopt, PresenceMode::rest));
    EXPECT_TRUE(idle.isAnimating());

    const AnimationSwitch off(false);
    VovuvadoView still(false);
    still.show();
    EXPECT_FALSE(still.isAnimating());
}

// A figure on screen moves until it is hidden or the program calms its
// motion; the figures of one clock redraw together.
TEST(FigureView, MovesWhileShownUnlessTheProgramCalmsItsMotion)
{
    const AnimationSwitch on(true);
    VovuvadoView mascot(false);
    VovuvadoView other(true);
    mascot.show();
    other.show();
    const FigurePaints paints(mascot);
    // Well past one breath of 3.2 s would be long for a test: a few frames
    // after the first still show it moving.
    EXPECT_TRUE(waitFor([&] { return paints.count >= 4; }));
    EXPECT_TRUE(mascot.isAnimating());
    EXPECT_TRUE(other.isAnimating());

    MotionCalm::setCalm(true);
    EXPECT_FALSE(mascot.isAnimating());
    EXPECT_FALSE(other.isAnimating());
    MotionCalm::setCalm(false);
    EXPECT_TRUE(mascot.isAnimating());
    mascot.hide();
    EXPECT_FALSE(mascot.isAnimating());
    EXPECT_TRUE(other.isAnimating());
}

// Its body rises and sinks by whole device pixels, so that only a frame
// that moves it by one (or blinks) redraws it.
TEST(FigureView, TheMascotRisesAndSinksByWholeDevicePixels)
{
    struct Case {
        double t;
        QSizeF size;
        double pixelRatio;
        double bob;
    };
    // At 0.8 s the body stands 1.6 design units high.
    const Case cases[] = {
        {0.8, {150, 156}, 1, 2},    // one device pixel a unit
        {0.8, {300, 312}, 1, 1.5},  // two: 3.2 pixels drawn as 3
        {0.8, {150, 156}, 2, 1.5},  // the same on a screen of double density
        {0.8, {75, 78}, 1, 2},      // half a pixel a unit: one pixel high
        {0.3, {75, 78}, 1, 0},      // not yet half a pixel high
        {0.8, {300, 156}, 1, 2},    // the height decides the scale
        {2.4, {150, 156}, 1, -2},   // sunk
        {4.25, {150, 156}, 1, 1},   // blinking, 1.41 high
    };
    for (const Case& c : cases) {
        const VovuvadoFigure::Pose pose = VovuvadoView::drawnPose(c.t, c.size, c.pixelRatio);
        EXPECT_NEAR(pose.bob, c.bob, 1e-9) << c.t << " " << c.size.width() << " " << c.pixelRatio;
        EXPECT_EQ(pose.eyesClosed, VovuvadoFigure::eyesClosed(c.t, false)) << c.t;
    }
}

// The mascot breathes and blinks for as long as it is on screen, well past
// two breaths, redrawn only at a step of its body or eyes: at the size of a
// card a few of the clock's twenty frames a second. A minimised window's
// mascot stands still until the window is back.
TEST(FigureView, TheMascotMovesForAsLongAsItIsOnScreen)
{
    const AnimationSwitch on(true);
    QWidget window;
    window.resize(100, 100);
    auto* mascot = new VovuvadoView(true, &window);
    mascot->resize(75, 78);
    window.show();
    ASSERT_TRUE(mascot->isAnimating());
    {
        // Three breaths and two or three blinks: a dozen steps of a pixel
        // and half a dozen of the eyes in 200 frames.
        const FigurePaints paints(*mascot);
        runFor(10000);
        EXPECT_TRUE(mascot->isAnimating());
        EXPECT_GE(paints.count, 1);
        EXPECT_LE(paints.count, 30);
    }
    const FigurePaints paints(*mascot);
    EXPECT_TRUE(waitFor([&] { return paints.count >= 1; }));

    window.showMinimized();
    EXPECT_FALSE(mascot->isAnimating());
    window.showNormal();
    EXPECT_TRUE(mascot->isAnimating());
}

TEST(FigureView, KeepsTheFiguresProportionsAndDrawsItCentred)
{
    PetFigureView pet(std::nullopt);
    EXPECT_EQ(pet.heightForWidth(216), 168);
    EXPECT_EQ(PetFigureView(std::nullopt, true).heightForWidth(200), 180);
    EXPECT_EQ(AvatarFigureView(Avatar::standard()).heightForWidth(120), 160);
    EXPECT_EQ(pet.focusPolicy(), Qt::NoFocus);

    // A square canvas letter-boxes the pet: bands above and below stay clear.
    pet.resize(100, 100);
    QImage image(pet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    pet.render(&image, {}, {}, QWidget::DrawChildren);
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(image.pixelColor(x, 5).alpha(), 0);
        EXPECT_EQ(image.pixelColor(x, 95).alpha(), 0);
    }
    EXPECT_GT(image.pixelColor(41, 59).alpha(), 0);  // the body
}
