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
    int paints = 0;
    struct Counter : QObject {
        int* paints;
        explicit Counter(int* p) : paints(p) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } counter(&paints);
    mascot.installEventFilter(&counter);
    // Well past one breath of 3.2 s would be long for a test: a few frames
    // after the first still show it moving.
    EXPECT_TRUE(waitFor([&] { return paints >= 4; }));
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

// The mascot breathes for a while once it is on screen and then comes to
// rest, between two breaths with its eyes open: its clock stops, so that a
// screen it stays on costs nothing, and it is drawn as it is still. Shown
// again, it moves again.
TEST(FigureView, TheMascotComesToRestAfterItsBreaths)
{
    for (const double t : {0.0, 0.05, 1.59, 1.6, 4.2, 8.3, 789123456.78}) {
        const double rest = VovuvadoFigure::restingMoment(t);
        EXPECT_GE(rest, t);
        EXPECT_LT(rest, t + 3.3) << t;
        EXPECT_NEAR(VovuvadoFigure::bob(rest, false), 0, 1e-3) << t;
        EXPECT_FALSE(VovuvadoFigure::eyesClosed(rest, false)) << t;
    }

    const AnimationSwitch on(true);
    VovuvadoView mascot(true);
    mascot.resize(75, 78);
    mascot.show();
    ASSERT_TRUE(mascot.isAnimating());
    QElapsedTimer bound;
    bound.start();
    while (mascot.isAnimating() && bound.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(mascot.isAnimating());
    const QImage rested = drawn(mascot);
    {
        const AnimationSwitch off(false);
        VovuvadoView still(true);
        still.resize(mascot.size());
        EXPECT_EQ(drawn(still), rested);
    }

    mascot.hide();
    mascot.show();
    EXPECT_TRUE(mascot.isAnimating());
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
