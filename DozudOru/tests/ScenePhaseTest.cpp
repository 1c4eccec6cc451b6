#include "DozudOru/app/ScenePhase.h"

#include "testing/InMemorySessionLock.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace scene_phase_test {

using Phase = ScenePhase::Phase;

class ScenePhaseTest : public ::testing::Test {
protected:
    void SetUp() override { ScenePhase::shared().setSessionLock(&lock); }
    void TearDown() override { ScenePhase::shared().setSessionLock(&SessionLock::system()); }

    static Phase settled()
    {
        QCoreApplication::processEvents();
        return ScenePhase::shared().phase();
    }

    InMemorySessionLock lock;
};

// The program is in the background only while none of its windows is on
// screen or the session is locked; a popup alone keeps nothing on screen.
TEST_F(ScenePhaseTest, TheBackgroundIsNoWindowOnScreenOrALockedSession)
{
    QWidget window;
    window.show();
    EXPECT_NE(settled(), Phase::background);

    window.showMinimized();
    EXPECT_EQ(settled(), Phase::background);
    window.showNormal();
    EXPECT_NE(settled(), Phase::background);

    lock.setLocked(true);
    EXPECT_EQ(ScenePhase::shared().phase(), Phase::background) << "at once";
    lock.setLocked(false);
    EXPECT_NE(ScenePhase::shared().phase(), Phase::background);

    QWidget popup(nullptr, Qt::ToolTip);
    popup.show();
    window.hide();
    EXPECT_EQ(settled(), Phase::background);
}

// A window that replaces another in one turn never passes through the
// background; another program taking the focus is not the background.
TEST_F(ScenePhaseTest, AWindowReplacedInOneTurnOrALostFocusIsNotTheBackground)
{
    QWidget first;
    first.show();
    ASSERT_NE(settled(), Phase::background);
    QSignalSpy changes(&ScenePhase::shared(), &ScenePhase::changed);

    QWidget second;
    first.hide();
    second.show();
    settled();
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    settled();
    for (const QList<QVariant>& change : changes)
        EXPECT_NE(change.at(0).value<Phase>(), Phase::background);
}

}  // namespace scene_phase_test
