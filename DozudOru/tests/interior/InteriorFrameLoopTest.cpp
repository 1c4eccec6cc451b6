#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/interior/InteriorFrameView.h"
#include "DozudOru/world/interior/InteriorScenes.h"
#include "design-system/ui/Animations.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace interior_frame_loop_test {

// The view's loop runs on real timers; waits are for frames, and a slow
// machine only makes them longer.
constexpr int frameWaitMs = 5000;

class InteriorFrameLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(WorldAtlas::bundled(), nullptr);
        animated = Animations::enabled();
        Animations::setEnabled(true);
        MacSceneState::shared().setActive(true);
        Space space;
        space.id = QStringLiteral("s1");
        space.kind = QStringLiteral("home");
        state = InteriorScenes::preview(*WorldAtlas::bundled(), space, 12);
    }
    void TearDown() override
    {
        MacSceneState::shared().setActive(true);
        Animations::setEnabled(animated);
    }

    // The scene times of the next frames, as the view drew them.
    QList<double> nextTimes(InteriorFrameView& view, int count)
    {
        QList<double> times;
        for (int i = 0; i < count; ++i) {
            const int before = view.frames();
            if (!QTest::qWaitFor([&] { return view.frames() > before; }, frameWaitMs))
                break;
            times.append(view.lastTime());
        }
        return times;
    }

    bool animated = true;
    InteriorEngine::State state;
    TempDir dir;
    QSettings defaults{dir.filePath("defaults.ini"), QSettings::IniFormat};
    ManualClock clock;
    AppPreferences preferences{defaults, clock};
    InMemoryDesktopMotion desktop;
    // Made before the view, as the program's root is.
    CalmMotionRoot root{preferences, desktop};
};

// Shown with motion allowed, a frame follows the last one after 80 ms;
// hidden, or calmed by the program becoming inactive or by power saving,
// the view draws its one still frame and no timer runs.
TEST_F(InteriorFrameLoop, FramesFollowEveryEightyMillisecondsOnlyWhileShownAndMoving)
{
    InteriorFrameView view;
    view.resize(260, 160);
    view.setScene(state, QStringLiteral("k1"));
    EXPECT_EQ(view.frames(), 0) << "nothing is drawn before the view shows";
    view.show();
    // The window's activation makes the application active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.running(); }, frameWaitMs));
    EXPECT_LT(view.lastTime(), InteriorFrameView::frameGapMs) << "the scene starts at 0";
    const QList<double> times = nextTimes(view, 3);
    ASSERT_EQ(times.size(), 3);
    double last = 0;
    for (double t : times) {
        EXPECT_GE(t - last, InteriorFrameView::frameGapMs);
        last = t;
    }

    // A new key starts a fresh run from scene time 0.
    view.setScene(state, QStringLiteral("k2"));
    EXPECT_LT(view.lastTime(), InteriorFrameView::frameGapMs);
    EXPECT_TRUE(view.running());

    view.hide();
    EXPECT_FALSE(view.running());
    const int hidden = view.frames();
    QTest::qWait(3 * InteriorFrameView::frameGapMs);
    EXPECT_EQ(view.frames(), hidden);
    view.show();
    EXPECT_TRUE(view.running());
    EXPECT_LT(view.lastTime(), InteriorFrameView::frameGapMs) << "shown again, from 0";

    // Inactive, then saving power: one still frame each time, at 2.5 s.
    for (const auto& [calm, wake] : {std::pair<std::function<void()>, std::function<void()>>{
                                         [] { MacSceneState::shared().setActive(false); },
                                         [] { MacSceneState::shared().setActive(true); }},
                                     {[this] { desktop.setPowerSaver(true); },
                                      [this] { desktop.setPowerSaver(false); }}}) {
        const int before = view.frames();
        calm();
        EXPECT_EQ(view.frames(), before + 1);
        EXPECT_EQ(view.lastTime(), InteriorFrameView::stillTimeMs);
        EXPECT_FALSE(view.running());
        QTest::qWait(3 * InteriorFrameView::frameGapMs);
        EXPECT_EQ(view.frames(), before + 1) << "no timer runs while calm";
        wake();
        EXPECT_TRUE(view.running());
        EXPECT_LT(view.lastTime(), InteriorFrameView::frameGapMs);
    }
}

}  // namespace interior_frame_loop_test
