#include "ZazorKit/figures/Avatar.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/AvatarFigureView.h"
#include "design-system/ui/MotionCalm.h"
#include "design-system/ui/PetFigureView.h"
#include "design-system/ui/VovuvadoView.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtGui/QAccessible>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A figure on screen moves until it is hidden; a busy person and the mascot
// stand still only under the desktop's reduce-motion setting, not while
// the program merely calms its motion. The figures of one clock redraw
// together.
TEST(FigureView, MovesWhileShownUntilItsOwnRuleStillsIt)
{
    const AnimationSwitch on(true);
    VovuvadoView mascot(false);
    VovuvadoView other(true);
    AvatarFigureView working(Avatar::standard(), std::nullopt, PresenceMode::cooking);
    mascot.show();
    other.show();
    working.show();
    const FigurePaints paints(mascot);
    // Well past one breath of 3.2 s would be long for a test: a few frames
    // after the first still show it moving.
    EXPECT_TRUE(waitFor([&] { return paints.count >= 4; }));
    EXPECT_TRUE(mascot.isAnimating());
    EXPECT_TRUE(other.isAnimating());
    EXPECT_TRUE(working.isAnimating());

    MotionCalm::setCalm(true);
    EXPECT_TRUE(working.isAnimating());
    EXPECT_TRUE(mascot.isAnimating());
    MotionCalm::setCalm(false);
    MotionCalm::setReduced(true);
    EXPECT_FALSE(mascot.isAnimating());
    EXPECT_FALSE(other.isAnimating());
    EXPECT_FALSE(working.isAnimating());
    MotionCalm::setReduced(false);
    EXPECT_TRUE(mascot.isAnimating());
    EXPECT_TRUE(working.isAnimating());
    mascot.hide();
    EXPECT_FALSE(mascot.isAnimating());
    EXPECT_TRUE(other.isAnimating());
}

// Its body follows the breath between the screen's pixels too: a small
// card's mascot, whose whole breath is less than a device pixel, moves.
TEST(FigureView, TheMascotRisesAndSinksBetweenThePixelsOfTheScreen)
{
    struct Case {
        QSizeF size;
        double pixelRatio;
    };
    // A breath of 3.2 s at the clock's twenty frames a second.
    const Case cases[] = {{{36, 40}, 1}, {{20, 20}, 1}, {{150, 156}, 2}};
    for (const Case& c : cases) {
        QSet<qint64> drawings;
        for (int frame = 0; frame < 64; ++frame)
            drawings.insert(VovuvadoView::drawingAt(frame * 0.05, c.size, c.pixelRatio));
        // 36 × 40 breathes 0.38 device pixels up and down: three steps
        // of an eighth each way, where whole pixels gave none.
        EXPECT_GE(drawings.size(), 6) << c.size.width() << " " << c.pixelRatio;
    }
    // Steps of an eighth of a device pixel: at 0.8 s the body is 1.6
    // units high, 12.8 eighths at a pixel a unit (13, twice for the eyes'
    // bit), 3.05 at the card's 0.24 pixels a unit.
    EXPECT_EQ(VovuvadoView::drawingAt(0.8, {150, 156}, 1), 26);
    EXPECT_EQ(VovuvadoView::drawingAt(0.8, {36, 40}, 1), 6);
    // Blinking at 4.25 s.
    EXPECT_EQ(VovuvadoView::drawingAt(4.25, {150, 156}, 1) % 2, 1);

    // What is drawn at a moment is the curve's own height, a fraction of a
    // pixel here: the pictures at the top and the bottom of the breath
    // differ, and differ from the still one.
    const VovuvadoFigure figure(false);
    const auto picture = [&](double t, bool still) {
        QImage image(36, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        figure.paint(painter, QSizeF(36, 40), t, still);
        return image;
    };
    const QImage rest = picture(0, true);
    const QImage high = picture(0.8, false);
    const QImage low = picture(2.4, false);
    EXPECT_NE(high, rest);
    EXPECT_NE(low, rest);
    EXPECT_NE(high, low);
    EXPECT_EQ(picture(4.0, false), high) << "one breath later it stands as before";
}

// The mascot breathes and blinks for as long as it is on screen, well past
// two breaths, redrawn at the steps of its body or eyes: never more than
// the clock's twenty frames a second, and never fewer than its breath's
// steps. A minimised window's mascot stands still until the window is back.
TEST(FigureView, TheMascotMovesForAsLongAsItIsOnScreen)
{
    const AnimationSwitch on(true);
    QWidget window;
    window.resize(100, 100);
    auto* mascot = new VovuvadoView(true, &window);
    mascot->resize(36, 40);
    window.show();
    ASSERT_TRUE(mascot->isAnimating());
    {
        // Three breaths of a dozen steps of an eighth of a pixel.
        const FigurePaints paints(*mascot);
        runFor(10000);
        EXPECT_TRUE(mascot->isAnimating());
        EXPECT_GE(paints.count, 30);
        EXPECT_LE(paints.count, 201);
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

TEST(FigureView, EveryFigureIsHiddenFromScreenReaders)
{
    std::vector<std::unique_ptr<QWidget>> figures;
    figures.emplace_back(new AvatarFigureView(Avatar::standard()));
    figures.emplace_back(new PetFigureView(std::nullopt));
    figures.emplace_back(new VovuvadoView(false));
    for (const auto& figure : figures) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(figure.get());
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->state().invisible) << figure->metaObject()->className();
        EXPECT_EQ(face->childCount(), 0);
    }
}
