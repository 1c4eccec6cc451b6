#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/PixelFrameRenderer.h"
#include "ZazorKit/figures/Avatar.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/AvatarFigureView.h"
#include "design-system/ui/MotionCalm.h"
#include "design-system/ui/VovuvadoView.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace calm_motion_root_test {

class CalmMotionRootTest : public ::testing::Test {
protected:
    TempDir dir;
    QSettings defaults{dir.filePath("defaults.ini"), QSettings::IniFormat};
    ManualClock clock;
    AppPreferences preferences{defaults, clock};
    InMemoryDesktopMotion desktop;
    bool wasActive = MacSceneState::shared().active();

    void TearDown() override { MacSceneState::shared().setActive(wasActive); }
};

// Any one of the desktop's animation setting, its power saving, the
// program's own switch and another application in front calms the motion.
TEST_F(CalmMotionRootTest, AnyReasonCalmsAndEachTurnsBack)
{
    struct Case {
        const char* name;
        bool animationsOff;
        bool powerSaver;
        bool lessMotion;
        bool active;
        bool calm;
    };
    const Case cases[] = {
        {"nothing", false, false, false, true, false},
        {"desktop animations off", true, false, false, true, true},
        {"power saver", false, true, false, true, true},
        {"less motion", false, false, true, true, true},
        {"another application in front", false, false, false, false, true},
        {"all of them", true, true, true, false, true},
    };
    CalmMotionRoot root(preferences, desktop);
    QSignalSpy changes(&root, &CalmMotionRoot::calmChanged);
    for (const Case& c : cases) {
        desktop.setAnimationsOff(c.animationsOff);
        desktop.setPowerSaver(c.powerSaver);
        preferences.setBehavior(QStringLiteral("lessMotion"), c.lessMotion, std::nullopt);
        MacSceneState::shared().setActive(c.active);
        EXPECT_EQ(root.calm(), c.calm) << c.name;
        if (!changes.isEmpty()) {
            EXPECT_EQ(changes.last().at(0).toBool(), root.calm()) << c.name;
        }
    }
}

// A world view asks the program's root, so the desktop stills it without
// any setting of its own.
TEST_F(CalmMotionRootTest, TheWorldViewFollowsTheRoot)
{
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    CalmMotionRoot root(preferences, desktop);
    ASSERT_EQ(CalmMotionRoot::current(), &root);
    PixelWorldView view(std::make_unique<PixelFrameRenderer>(nullptr));
    view.setPreferences(&preferences);
    EXPECT_FALSE(view.still());
    desktop.setPowerSaver(true);
    EXPECT_TRUE(view.still());
    desktop.setPowerSaver(false);
    EXPECT_FALSE(view.still());
    Animations::setEnabled(false);
}

// The drawn figures live below the program and still follow its root: a
// person busy with something and the mascot take the desktop's
// reduce-motion setting alone, not the program's calm motion.
TEST_F(CalmMotionRootTest, TheDrawnFiguresFollowTheRoot)
{
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    VovuvadoView mascot(false);
    AvatarFigureView working(Avatar::standard(), std::nullopt, PresenceMode::cooking);
    mascot.show();
    working.show();
    {
        CalmMotionRoot root(preferences, desktop);
        EXPECT_TRUE(mascot.isAnimating());
        EXPECT_TRUE(working.isAnimating());
        MacSceneState::shared().setActive(false);
        EXPECT_TRUE(MotionCalm::calm());
        EXPECT_TRUE(working.isAnimating()) << "another program in front does not still the person";
        EXPECT_TRUE(mascot.isAnimating()) << "another program in front does not still the mascot";
        MacSceneState::shared().setActive(true);
        desktop.setPowerSaver(true);
        EXPECT_TRUE(working.isAnimating());
        EXPECT_TRUE(mascot.isAnimating());
        desktop.setPowerSaver(false);
        desktop.setAnimationsOff(true);
        EXPECT_TRUE(MotionCalm::reduced());
        EXPECT_FALSE(mascot.isAnimating());
        EXPECT_FALSE(working.isAnimating());
        desktop.setAnimationsOff(false);
        EXPECT_TRUE(mascot.isAnimating());
        EXPECT_TRUE(working.isAnimating());
    }
    // Without the program's root nothing calms them.
    EXPECT_FALSE(MotionCalm::calm());
    EXPECT_FALSE(MotionCalm::reduced());
    EXPECT_TRUE(working.isAnimating());
    Animations::setEnabled(false);
}

// A scene nobody hands preferences to (a sheet's hero, a preview) still
// keeps the program's Nauryz switch; one given its own keeps those.
TEST_F(CalmMotionRootTest, ScenesWithoutPreferencesOfTheirOwnFollowTheProgramsSwitches)
{
    // Outside Kazakh, Nauryz shows only with the switch.
    if (QLocale().territory() == QLocale::Kazakhstan)
        GTEST_SKIP();
    CalmMotionRoot root(preferences, desktop);
    Space island;
    island.id = QStringLiteral("s1");
    island.kind = QStringLiteral("home");
    const QDateTime nauryz(QDate(2026, 3, 20), QTime(12, 0));
    PixelWorldView hero;
    hero.setSpaces({island});
    preferences.setBehavior(QStringLiteral("nauryz"), true, std::nullopt);
    EXPECT_EQ(hero.engineState(nauryz).season, QStringLiteral("nauryz"));
    preferences.setBehavior(QStringLiteral("nauryz"), false, std::nullopt);
    EXPECT_EQ(hero.engineState(nauryz).season, QStringLiteral("spring"));

    QSettings ownDefaults{dir.filePath("own.ini"), QSettings::IniFormat};
    AppPreferences own{ownDefaults, clock};
    own.setBehavior(QStringLiteral("nauryz"), true, std::nullopt);
    PixelWorldView given;
    given.setSpaces({island});
    given.setPreferences(&own);
    EXPECT_EQ(given.engineState(nauryz).season, QStringLiteral("nauryz"));
}

}  // namespace calm_motion_root_test
