/*
 * Drives a connection-status capsule through a hand-advanced clock and checks when it shows, what
 * it says and what a click on it does. The pill's own tests call its setters directly and look up
 * its labels by object name. The header test builds two toolbars over an AppData instead, so that
 * a failed sync brings the capsule up and a click starts the next sync. The delay before showing
 * is stepped through with clock.advance, while fades run on the event loop and are waited for.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/root/sync/SyncStatusPill.h"

#include "design-system/ui/Animations.h"
#include "testing/WaitFor.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace sync_status_pill_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

class SyncStatusPillTest : public ::testing::Test {
protected:
    // The clock and the counter stand before screen because members are destroyed in reverse:
    // screen takes its child pill with it while both are still alive.
    ManualClock clock;
    int retries = 0;
    QWidget screen;
    SyncStatusPill* pill = new SyncStatusPill(clock, [this] { ++retries; }, &screen);

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // A child of a hidden window reports isVisible() as false, so the parent has to be on
        // screen first.
        screen.show();
    }
    QString text(const char* name) const { return pill->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
};

TEST_F(SyncStatusPillTest, ShortDisconnectionsNeverShowTheCapsule)
{
    pill->setDisconnected(true);
    clock.advance(1000ms);
    pill->setDisconnected(false);
    // This is 3000 ms after the disconnection, past the 1500 ms delay, so a show left pending by
    // the first outage would turn up here.
    clock.advance(2000ms);
    EXPECT_FALSE(pill->isShown());
    EXPECT_FALSE(pill->isVisible());

    pill->setDisconnected(true);
    // The delay counts from this outage's own start: 1499 ms is still too short, and one more
    // makes 1500.
    clock.advance(1499ms);
    EXPECT_FALSE(pill->isShown());
    clock.advance(1ms);
    EXPECT_TRUE(pill->isVisible());
    pill->setDisconnected(false);
    EXPECT_FALSE(pill->isVisible()) << "a reconnection hides it at once";
}

// With motion the capsule fades in and out; a reconnection starts the fade
// out at once, and the widget goes once it has run out.
TEST_F(SyncStatusPillTest, TheCapsuleFadesInAndOut)
{
    Animations::setEnabled(true);
    // A failed ASSERT leaves the test early; the guard still switches motion off again for the
    // tests that follow.
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    // No effect on the widget gives nullopt, which keeps "painted directly" apart from an opacity
    // of 0.
    const auto opacity = [&]() -> std::optional<double> {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(pill->graphicsEffect());
        return effect ? std::optional<double>(effect->opacity()) : std::nullopt;
    };
    pill->setDisconnected(true);
    clock.advance(1500ms);
    ASSERT_TRUE(pill->isShown());
    EXPECT_TRUE(pill->isVisible());
    ASSERT_TRUE(opacity().has_value()) << "it enters fading";
    EXPECT_LT(*opacity(), 0.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opacity(); }, eventWaitMs)) << "a shown capsule paints directly";
    EXPECT_TRUE(pill->isVisible());

    pill->setDisconnected(false);
    // isShown() tells what the pill is heading for, isVisible() whether the widget is still there,
    // so they differ during the fade out.
    EXPECT_FALSE(pill->isShown()) << "the hide starts at once";
    EXPECT_TRUE(pill->isVisible());
    ASSERT_TRUE(opacity().has_value());
    // An effect already removed counts as 0, so a poll that comes late still passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opacity().value_or(0) < 0.5; }, eventWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pill->isVisible(); }, eventWaitMs));
    EXPECT_FALSE(opacity().has_value());
}

TEST_F(SyncStatusPillTest, SaysWhatIsMissingAndRetriesOnClick)
{
    auto* mark = pill->findChild<QLabel*>(QStringLiteral("sync.retryMark"));
    pill->setHasNetwork(false);
    pill->setDisconnected(true);
    EXPECT_TRUE(mark->pixmap().isNull()) << "nothing is drawn before the capsule shows";
    clock.advance(2000ms);
    EXPECT_FALSE(mark->pixmap().isNull());
    EXPECT_EQ(text("sync.title"), QStringLiteral("No connection"));
    EXPECT_EQ(text("sync.subtitle"), QStringLiteral("Changes are saved on this device"));
    EXPECT_EQ(SyncStatusPill::symbol(false), QStringLiteral("wifi.slash"));

    pill->setRequiresConnection(true);
    EXPECT_EQ(text("sync.subtitle"), QStringLiteral("This section needs a connection to the server"));
    // The network flag changes the title and the connection requirement the subtitle.
    pill->setHasNetwork(true);
    EXPECT_EQ(text("sync.title"), QStringLiteral("Server not responding"));
    EXPECT_EQ(SyncStatusPill::symbol(true), QStringLiteral("exclamationmark.icloud"));

    auto* capsule = pill->findChild<QPushButton*>(QStringLiteral("sync.capsule"));
    EXPECT_EQ(capsule->accessibleName(), QStringLiteral("Server not responding"));
    EXPECT_EQ(capsule->accessibleDescription(), QStringLiteral("Check connection"));
    QTest::mouseClick(capsule, Qt::LeftButton);
    EXPECT_EQ(retries, 1);

    auto* trailing = pill->findChild<QWidget*>(QStringLiteral("sync.spinner"));
    EXPECT_FALSE(trailing->isVisible());
    pill->setSyncing(true);
    EXPECT_TRUE(trailing->isVisible());
}

class SyncStatusHeaderTest : public AppDataTest {};

TEST_F(SyncStatusHeaderTest, FollowsTheApplicationStateAndStartsASync)
{
    std::unique_ptr<AppData> data = account();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The last argument makes the subtitle speak of a section that needs the server, as checked
    // below.
    layout->addWidget(syncStatusToolbar(new QLabel(QStringLiteral("screen")), *data, true, true));
    layout->addWidget(syncStatusToolbar(new QLabel(QStringLiteral("other")), *data, false));
    window.show();
    EXPECT_EQ(window.findChildren<SyncStatusPill*>().size(), 1) << "a disabled header has no capsule";

    // One scripted failure serves the first sync; the click's sync finds none left and gets
    // through.
    engine->outcomes.push_back(ScriptedSyncEngine::offline());
    network->report(false);
    runTask(data->sync());
    ASSERT_TRUE(data->isDisconnected());
    auto* pill = window.findChild<SyncStatusPill*>(QStringLiteral("sync.status"));
    ASSERT_NE(pill, nullptr);
    clock.advance(1500ms);
    EXPECT_TRUE(pill->isVisible());
    EXPECT_EQ(pill->findChild<QLabel*>(QStringLiteral("sync.title"))->text(), QStringLiteral("No connection"));
    EXPECT_EQ(pill->findChild<QLabel*>(QStringLiteral("sync.subtitle"))->text(),
              QStringLiteral("This section needs a connection to the server"));

    // Compared as a difference, so syncs made earlier do not matter.
    const int before = engine->syncs;
    QTest::mouseClick(pill->findChild<QPushButton*>(QStringLiteral("sync.capsule")), Qt::LeftButton);
    settle();
    EXPECT_EQ(engine->syncs, before + 1);
    EXPECT_FALSE(data->isDisconnected());
    EXPECT_FALSE(pill->isVisible());
}

}  // namespace sync_status_pill_test
