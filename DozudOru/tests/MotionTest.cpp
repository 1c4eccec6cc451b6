#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/motion/LevelWave.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseEffect.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "DozudOru/root/motion/WordsIn.h"
#include "design-system/ui/Animations.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/ManualClock.h"
#include "testing/WaitFor.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace motion_test {

using namespace std::chrono_literals;

TEST(Motion, RowDelaysGrowUntilTheThirteenthRowAndWordDelaysDoNot)
{
    const QList<QPair<int, int>> rows{{0, 0}, {1, 35}, {2, 70}, {5, 175}, {11, 385}, {12, 420}, {19, 420}};
    for (const auto& [index, ms] : rows)
        EXPECT_EQ(Motion::riseDelay(index), std::chrono::milliseconds(ms)) << index;
    EXPECT_EQ(Motion::wordDelay(0), 0ms);
    EXPECT_EQ(Motion::wordDelay(20), 1200ms);
}

// The desktop's animations switched off reduce motion as the interface's
// own switch does, and on again let it run.
TEST(Motion, TheDesktopsAnimationSettingReducesMotion)
{
    Animations::setEnabled(true);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    EXPECT_FALSE(Motion::reduceMotion());
    desktop.setAnimationsOff(true);
    EXPECT_TRUE(Motion::reduceMotion());
    desktop.setAnimationsOff(false);
    EXPECT_FALSE(Motion::reduceMotion());
    Animations::setEnabled(false);
    EXPECT_TRUE(Motion::reduceMotion());
    Motion::followDesktop(nullptr);
}

// A list inside a container with a rise window, its rows added on demand.
class RiseTest : public ::testing::Test {
protected:
    ManualClock clock;
    QWidget list;
    QVBoxLayout* rows = new QVBoxLayout(&list);

    void SetUp() override { Animations::setEnabled(true); }
    void TearDown() override { Animations::setEnabled(false); }

    RiseIn* addRow(int index)
    {
        auto* row = new QLabel(QStringLiteral("row %1").arg(index));
        RiseIn* rise = RiseIn::apply(row, index);
        rows->addWidget(row);
        row->show();
        return rise;
    }
};

// A rising row is drawn from a picture of it for as long as nothing within
// it changes: a new text, a new size take the picture again.
TEST_F(RiseTest, ARisingRowIsDrawnFromItsPictureUntilSomethingInItChanges)
{
    RiseWindow::install(&list, &clock);
    list.resize(200, 120);
    list.show();
    auto* row = new QWidget;
    auto* inner = new QVBoxLayout(row);
    auto* text = new QLabel(QStringLiteral("first"), row);
    inner->addWidget(text);
    RiseIn* rise = RiseIn::apply(row, 0);
    rows->addWidget(row);
    row->show();
    const QPointer<RiseEffect> effect = rise->effect();
    ASSERT_TRUE(effect);
    ASSERT_TRUE(waitFor([&] { return effect && effect->opacity() > 0; }));
    ASSERT_LT(effect->opacity(), 1.0);
    // Frames until what a change set off has settled, then one more.
    const auto servesFromItsPicture = [&] {
        for (int frame = 0; frame < 3; ++frame) {
            QCoreApplication::sendPostedEvents();
            list.grab();
        }
        return effect && !effect->picturesAgain();
    };
    EXPECT_TRUE(servesFromItsPicture());

    // Only the new text's layout: a frame would take the picture at once.
    text->setText(QStringLiteral("second, a longer text"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->picturesAgain());
    EXPECT_TRUE(servesFromItsPicture());

    row->resize(row->width() - 20, row->height());
    EXPECT_TRUE(effect->picturesAgain());
}

// A list that paints its own background instead of having Qt fill it.
class PaintedList : public QWidget {
public:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// What a frame of a rising section covers is painted, at every point of its
// rise, even where something within it paints itself opaque (a card): the
// frame is drawn over a canvas of a colour nothing in it has, as a window's
// buffer holds whatever its last frame left. Under a list Qt fills and under
// one that paints itself.
TEST_F(RiseTest, EveryFrameOfARisingSectionPaintsAllItCovers)
{
    const QColor canvas(255, 0, 0);
    PaintedList painted;
    for (QWidget* container : {&list, static_cast<QWidget*>(&painted)}) {
        SCOPED_TRACE(container == &list ? "filled list" : "painted list");
        auto* column = container == &list ? rows : new QVBoxLayout(container);
        QPalette palette = container->palette();
        palette.setColor(QPalette::Window, Qt::white);
        container->setPalette(palette);
        container->setAutoFillBackground(container == &list);
        container->setAttribute(Qt::WA_OpaquePaintEvent, container != &list);
        RiseWindow::install(container, &clock);
        container->resize(200, 160);
        container->show();
        auto* section = new QWidget;
        auto* inner = new QVBoxLayout(section);
        auto* card = new QWidget(section);
        card->setMinimumHeight(40);
        palette.setColor(QPalette::Window, Qt::lightGray);
        card->setPalette(palette);
        card->setAutoFillBackground(true);
        inner->addWidget(card);
        RiseIn* rise = RiseIn::apply(section, 0);
        column->addWidget(section);
        section->show();
        const QPointer<RiseEffect> effect = rise->effect();
        ASSERT_TRUE(effect);

        // The first row of a frame where the canvas shows through; -1 for none.
        const auto unpaintedRow = [&] {
            QImage frame(container->size(), QImage::Format_RGB32);
            frame.fill(canvas);
            container->render(&frame);
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const QColor pixel = frame.pixelColor(x, y);
                    if (pixel.red() - pixel.green() > 8)
                        return y;
                }
            return -1;
        };
        int frames = 0;
        std::optional<double> unpaintedAt;
        ASSERT_TRUE(waitFor([&] {
            if (effect && !effect->isRisen()) {
                ++frames;
                if (!unpaintedAt && unpaintedRow() >= 0)
                    unpaintedAt = effect->opacity();
            }
            return !effect || effect->isRisen();
        }));
        EXPECT_GT(frames, 1);
        EXPECT_FALSE(unpaintedAt) << "at opacity " << unpaintedAt.value_or(-1);
        EXPECT_EQ(unpaintedRow(), -1);
    }
}

// A rising card whose rows fill all of it on screen is drawn from a picture
// of its part on screen only, not of all of it.
TEST_F(RiseTest, ARisingCardItsRowsFillIsPicturedOnlyWhereItShows)
{
    RiseWindow::install(&list, &clock);
    list.resize(200, 100);
    list.show();
    // Placed by hand: a layout would make the list as tall as the card.
    auto* card = new QWidget(&list);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, Qt::lightGray);
    for (int row = 0; row < 40; ++row) {
        auto* text = new QLabel(QStringLiteral("row %1").arg(row), card);
        text->setFixedHeight(20);
        text->setPalette(palette);
        text->setAutoFillBackground(true);
        inner->addWidget(text);
    }
    RiseIn* rise = RiseIn::apply(card, 0);
    // Taller than the list that clips it.
    card->setGeometry(0, 0, 200, 800);
    card->show();
    const QPointer<RiseEffect> effect = rise->effect();
    ASSERT_TRUE(effect);
    ASSERT_TRUE(waitFor([&] { return effect && effect->opacity() > 0; }));
    QCoreApplication::sendPostedEvents();
    list.grab();
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->picturesAgain());
    EXPECT_LE(effect->pictured().height(), list.height());
    EXPECT_GT(effect->pictured().height(), 0);
}

TEST_F(RiseTest, RowsRiseOnlyWithinASecondOfTheListAppearing)
{
    RiseWindow::install(&list, &clock);
    list.show();
    RiseIn* early = addRow(0);
    ASSERT_NE(early->effect(), nullptr);
    EXPECT_FALSE(early->effect()->isRisen());
    EXPECT_DOUBLE_EQ(early->effect()->offset(), 8);
    EXPECT_EQ(early->shown(), true);

    clock.advance(1500ms);
    RiseIn* late = addRow(1);
    EXPECT_EQ(late->effect(), nullptr);
    EXPECT_EQ(late->shown(), true);

    list.hide();
    list.show();
    EXPECT_EQ(addRow(2)->effect() != nullptr, true) << "the window opens again with each appearance";
}

TEST_F(RiseTest, NoWindowOrReducedMotionShowsRowsAtOnce)
{
    list.show();
    EXPECT_EQ(addRow(0)->effect(), nullptr);

    RiseWindow::install(&list, &clock);
    list.hide();
    list.show();
    Animations::setEnabled(false);
    EXPECT_EQ(addRow(1)->effect(), nullptr);
}

TEST(Fade, FadesInThenPaintsPlainAndFadesOutWithoutInputBeforeGoing)
{
    Animations::setEnabled(true);
    QWidget host;
    QPointer<QWidget> overlay = new QWidget(&host);
    host.show();
    Fade::in(overlay, 40ms);
    const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(overlay->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_LT(effect->opacity(), 0.5);
    EXPECT_TRUE(waitFor([&] { return overlay->graphicsEffect() == nullptr; }));
    Fade::outAndDelete(overlay, 40ms);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(waitFor([&] { return overlay.isNull(); }));
    // Without motion it goes at once.
    Animations::setEnabled(false);
    overlay = new QWidget(&host);
    Fade::in(overlay, 40ms);
    EXPECT_EQ(overlay->graphicsEffect(), nullptr);
    Fade::outAndDelete(overlay, 40ms);
    EXPECT_TRUE(overlay->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

// Fading out to hide keeps the widget for the next fade in; a fade in begun
// midway takes over from where the opacity stands and the widget stays.
TEST(Fade, FadesOutToHiddenAndAFadeInMidwayKeepsItShown)
{
    Animations::setEnabled(true);
    QWidget host;
    auto* bar = new QWidget(&host);
    host.show();
    Fade::outAndHide(bar, 40ms);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(waitFor([&] { return bar->isHidden() && bar->graphicsEffect() == nullptr; }));

    bar->show();
    Fade::in(bar, 200ms);
    ASSERT_TRUE(waitFor([&] { return bar->graphicsEffect() == nullptr; }));
    Fade::outAndHide(bar, 200ms);
    QTest::qWait(60);
    const auto* out = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
    ASSERT_TRUE(out);
    const double midway = out->opacity();
    EXPECT_LT(midway, 1);
    Fade::in(bar, 40ms);
    const auto* back = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->opacity(), midway, 0.05);
    EXPECT_TRUE(waitFor([&] { return bar->graphicsEffect() == nullptr; }));
    QTest::qWait(250);
    EXPECT_TRUE(bar->isVisible());

    // Without motion it hides at once.
    Animations::setEnabled(false);
    Fade::outAndHide(bar, 40ms);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->graphicsEffect(), nullptr);
}

TEST(LevelWave, BarsFollowTheLevelsAndScrollOncePerChange)
{
    const QList<QPair<double, double>> heights{{0, 3}, {0.5, 11}, {1.2, 22}, {-0.3, 3}};
    for (const auto& [level, height] : heights)
        EXPECT_DOUBLE_EQ(LevelWave::barHeight(level), height) << level;

    LevelWave wave;
    EXPECT_EQ(wave.size(), QSize(138, 22));
    EXPECT_EQ(wave.samples(), QList<double>(28, 0.0));
    wave.setLevel(0.5);
    wave.setLevel(0.5);
    wave.setLevel(0.8);
    EXPECT_EQ(wave.samples().size(), 28);
    EXPECT_EQ(wave.samples().mid(25), (QList<double>{0.0, 0.5, 0.8}));
    // The bars are hidden from screen readers, also on screen.
    wave.show();
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&wave);
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->state().invisible);
    EXPECT_EQ(told->childCount(), 0);
}

TEST(WordsIn, SplitsAtSpacesAndSpeaksAsOneSentence)
{
    EXPECT_EQ(WordsIn::words(QStringLiteral("  Hello   world  ")), (QStringList{QStringLiteral("Hello "), QStringLiteral("world")}));
    EXPECT_TRUE(WordsIn::words(QString()).isEmpty());

    WordsIn words(QStringLiteral("  Hello   world  "));
    EXPECT_EQ(words.accessibleName(), QStringLiteral("  Hello   world  "));
    EXPECT_EQ(words.wordLabels().size(), 2);
    // One element with the whole text; the words inside are not reached.
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&words);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("  Hello   world  "));
    EXPECT_EQ(told->childCount(), 0);
    words.show();
    EXPECT_FALSE(told->state().invisible);
    words.setText(QStringLiteral("Next text here"));
    EXPECT_EQ(words.wordLabels().size(), 3);
    for (QLabel* label : words.wordLabels())
        EXPECT_EQ(label->graphicsEffect(), nullptr) << "later texts show at once";
}

}  // namespace motion_test
