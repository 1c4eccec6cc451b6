/*
 * Follows a button press from the intent through the exchange file to the reload signal, then from
 * the file back to what a widget shows. The fixture stores a snapshot in a temporary folder and
 * counts reload signals, so a test can check both the recorded actions and the redraws. The later
 * tests go through real views: a tick box that records into the shared folder, and surfaces that
 * must rebuild after the snapshot file is written.
 */
#include "DozudOruWidgets/bundle/WidgetSurface.h"
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "DozudOruWidgets/intents/ItemIntent.h"
#include "DozudOruWidgets/intents/MarkHabitIntent.h"
#include "DozudOruWidgets/intents/WidgetReloads.h"
#include "DozudOruWidgets/views/TaskLine.h"
#include "DozudOruWidgets/views/TodayWidgetView.h"
#include "ZazorKit/exchange/WidgetActions.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "l10n/engine/L10n.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace widget_intents_test {

class WidgetIntentsTest : public ::testing::Test {
protected:
    TempDir folder;
    int reloads = 0;
    // Kept for TearDown: the shared WidgetReloads outlives each fixture, and the lambda holds
    // this. Left connected, a signal in a later test would write to a destroyed counter.
    QMetaObject::Connection counting;

    void SetUp() override
    {
        WidgetFiles::save(exchange_fixture::ownedSnapshot(), folder.path());
        counting = QObject::connect(&WidgetReloads::shared(), &WidgetReloads::reloadRequested, [this] { ++reloads; });
    }
    void TearDown() override { QObject::disconnect(counting); }
};

// A press while the program is closed leaves one action in the file, shown
// in the stored snapshot at once; a second press of the same button adds
// nothing, so the program applies it once when it next starts.
TEST_F(WidgetIntentsTest, APressIsRecordedOnceAndShownAtOnce)
{
    const CompleteItemIntent tick(QStringLiteral("a"), QStringLiteral("T1"), 1);
    tick.perform(folder.path());
    tick.perform(folder.path());
    EXPECT_EQ(WidgetActions::pending(folder.path()).size(), 1);
    // The repeated press adds no action but does not throw either, so submit still reaches the
    // reload: one pending action, two signals.
    EXPECT_EQ(reloads, 2) << "each successful press redraws";
    const std::optional<WidgetSnapshot> stored = WidgetSnapshot::read(folder.path());
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(exchange_fixture::ids(stored->open).contains(QStringLiteral("a")));

    MoveToMorningIntent(QStringLiteral("b"), QStringLiteral("T1"), 1).perform(folder.path());
    MarkHabitIntent(QStringLiteral("h1"), QStringLiteral("T1"), QStringLiteral("done"), QStringLiteral("2026-03-10"))
        .perform(folder.path());
    // The tick on a counts once despite its two presses; with the move of b and the mark of h1
    // that makes three.
    EXPECT_EQ(WidgetActions::pending(folder.path()).size(), 3);
    EXPECT_EQ(WidgetSnapshot::read(folder.path())->habits->first().today, QStringLiteral("done"));
}

TEST_F(WidgetIntentsTest, MissingOwnerAndVersionBecomeEmptyAndZeroAndAStaleOwnerIsRefused)
{
    // An invalid time is enough here, as the action is built but never recorded.
    const WidgetAction action = CompleteItemIntent(QStringLiteral("a"), std::nullopt, std::nullopt).action(QDateTime());
    EXPECT_EQ(action.ownerId, QString());
    EXPECT_EQ(action.version, 0);
    EXPECT_EQ(MarkHabitIntent(QStringLiteral("h1"), QStringLiteral("T1"), std::nullopt, QStringLiteral("d"))
                  .action(QDateTime()).value, std::nullopt) << "an empty value clears the mark";

    // Raw bytes are compared, so even a rewrite with an equal meaning but another layout would be
    // noticed.
    const QByteArray before = folder.readFile(WidgetFiles::snapshotFileName);
    EXPECT_THROW(CompleteItemIntent(QStringLiteral("a"), QStringLiteral("other"), 1).perform(folder.path()),
                 WidgetFiles::Failure);
    // Here the owner is the accepted one and the missing folder alone causes the refusal. Both
    // throws leave submit before its reload, hence the zero below.
    EXPECT_THROW(CompleteItemIntent(QStringLiteral("a"), QStringLiteral("T1"), 1).perform(std::nullopt),
                 WidgetFiles::Failure);
    EXPECT_EQ(folder.readFile(WidgetFiles::snapshotFileName), before) << "a refused press changes nothing";
    EXPECT_EQ(reloads, 0);
}

// The buttons of the faces record into the user's exchange folder.
TEST_F(WidgetIntentsTest, TickBoxRecordsIntoTheExchangeFolder)
{
    const std::optional<QString> shared = WidgetShared::folder();
    ASSERT_TRUE(shared.has_value());
    // TaskLine is given no folder, so this test has to prepare the shared one instead of the
    // fixture's.
    WidgetFiles::save(exchange_fixture::ownedSnapshot(), *shared);
    TaskLine line(exchange_fixture::entry(QStringLiteral("b"), exchange_fixture::at(10, 20)), false);
    line.tickBox()->click();
    line.tickBox()->click();
    EXPECT_EQ(WidgetActions::pending(shared).size(), 1);
    // The shared folder is not the fixture's TempDir and outlasts the test, so its snapshot is
    // erased by hand.
    WidgetSnapshot::erase(shared);
}

// The surface follows the file: a write by the program redraws it through
// the watcher, with no timer between.
TEST_F(WidgetIntentsTest, SurfaceRedrawsWhenTheSnapshotFileChanges)
{
    WidgetSurface surface(*ZazorWidgetsBundle::find(WidgetShared::todayKind), WidgetFamily::medium, folder.path());
    const int builds = surface.builds();
    EXPECT_GT(surface.nextChange(), QDateTime::currentDateTimeUtc());
    // Gives notifications caused by the surface's own reading a chance to arrive; a surface that
    // answered them would show an extra build here.
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.builds(), builds) << "reading takes the folder's lock without redrawing";

    WidgetSnapshot next = exchange_fixture::ownedSnapshot();
    next.open.removeFirst();
    next.write(folder.path());
    EXPECT_TRUE(waitFor([&] { return surface.builds() > builds; }));
    // A fresh count, so that the next wait can be met only by a build that comes after the second
    // write.
    const int afterWrite = surface.builds();
    // The same snapshot is saved again: the rebuild has to come from the file being written, not
    // from different content.
    WidgetFiles::save(next, folder.path());
    EXPECT_TRUE(waitFor([&] { return surface.builds() > afterWrite; })) << "the replaced file is watched again";
}

// The surface speaks the language the program last wrote the snapshot in,
// and changes with it.
TEST_F(WidgetIntentsTest, SurfaceFollowsTheProgramsLanguage)
{
    // The language is state of the whole process and the surface changes it, so it is put back at
    // the end for the tests that follow.
    const QString before = L10n::locale();
    // Looks the labels up anew at each call, since a rebuild may replace them.
    auto texts = [](const QWidget& widget) {
        QStringList all;
        for (const QLabel* label : widget.findChildren<QLabel*>())
            all.append(label->text());
        return all;
    };
    WidgetSnapshot russian = exchange_fixture::ownedSnapshot();
    russian.locale = QStringLiteral("ru");
    russian.write(folder.path());
    WidgetSurface surface(*ZazorWidgetsBundle::find(WidgetShared::todayKind), WidgetFamily::medium, folder.path());
    EXPECT_TRUE(texts(surface).contains(QStringLiteral("Сегодня"))) << texts(surface).join(u'|').toStdString();

    WidgetSnapshot english = russian;
    english.locale = QStringLiteral("en");
    english.write(folder.path());
    // The new language arrives through the event loop, so the text is polled instead of checked
    // right after the write.
    EXPECT_TRUE(waitFor([&] { return texts(surface).contains(QStringLiteral("Today")); }))
        << texts(surface).join(u'|').toStdString();
    L10n::configure(before, {});
}

}  // namespace widget_intents_test
