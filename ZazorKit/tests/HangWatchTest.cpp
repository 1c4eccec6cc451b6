/*
 * Checks that a blocked main thread is noticed, timed, written to a record file and turned into an
 * error report. The fixture runs a real event loop and blocks it with holdBusy(), then compares
 * the recorded stack with that function's place in the program. A hang reaches the tests by two
 * ways, the callback given to install() and the file read by takePending(). The last test needs no
 * watch: it feeds a made-up entry to the reporter and follows the consent rules. The tests wait in
 * real time, so a heavily loaded machine can upset the upper time bound.
 */
#include "ZazorKit/analytics/HangWatch.h"

#include "ConsentedTracker.h"
#include "ZazorKit/analytics/CrashReport.h"
#include "ZazorKit/analytics/CrashReporter.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <mutex>

#include <dlfcn.h>

namespace hang_watch_test {

using namespace std::chrono_literals;

// Keeps the calling thread busy without handling an event, as a slow disk or
// a long computation would.
__attribute__((noinline)) void holdBusy(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Volatile keeps the compiler from removing the loop, and noinline above gives the function a
    // frame of its own for the stack check to find.
    volatile quint64 spins = 0;
    while (timer.elapsed() < ms) {
        for (int i = 0; i < 100000; ++i)
            spins = spins + 1;
    }
}

// Whether a frame of the stack lies in holdBusy (its code is far shorter
// than this bound).
bool stackHasHoldBusy(const QByteArray& callStackTree)
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&holdBusy), &info))
        return false;
    // Subtracting the module's load address gives an offset that does not change with where the
    // system loads the program, the form in which the stack lines carry it.
    const qint64 start = reinterpret_cast<quintptr>(&holdBusy) - reinterpret_cast<quintptr>(info.dli_fbase);
    const QString program = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    for (const QString& line : CrashReport::stackLines(callStackTree, CrashReporter::stackLimit)) {
        // A line looks like "0 DozudOru +42": the part after the plus sign is the offset 42, and
        // the second word is the module. A program name with a space or a plus sign would break
        // this split.
        const qint64 offset = line.section(QLatin1Char('+'), 1).toLongLong();
        if (line.section(QLatin1Char(' '), 1, 1) == program && offset >= start && offset < start + 512)
            return true;
    }
    return false;
}

class HangWatchTest : public ::testing::Test {
protected:
    // Also runs after a failed ASSERT has left a test early, so the watch stops before the folder
    // goes. After holdLoopFor() it is a second uninstall in a row.
    void TearDown() override { HangWatch::uninstall(); }

    // Runs the event loop while a timer holds it busy for `ms`, and gives the
    // hangs the watch saw end.
    QList<HangWatch::Entry> holdLoopFor(int ms)
    {
        std::mutex mutex;
        QList<HangWatch::Entry> ended;
        // The callback holds references to the mutex and the list, so the watch must be
        // uninstalled before this method returns. The lock allows the callback to come from
        // another thread.
        HangWatch::install(path, [&](const HangWatch::Entry& entry) {
            std::lock_guard lock(mutex);
            ended.append(entry);
        });
        QEventLoop loop;
        QTimer::singleShot(10, &loop, [ms] { holdBusy(ms); });
        // With 3000 ms the block runs from about 10 to 3010 and the loop quits at 3400, which
        // leaves the watch some 390 ms to see the loop turn again and hand over the entry.
        QTimer::singleShot(ms + 400, &loop, &QEventLoop::quit);
        loop.exec();
        HangWatch::uninstall();
        return ended;
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it.
    const QString path = dir.filePath(QStringLiteral("data/hang-record.txt"));
};

TEST_F(HangWatchTest, AThreeSecondHangIsRecordedWithTheBusyFunction)
{
    // A second of slack lets a start time cut to whole seconds pass.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QList<HangWatch::Entry> ended = holdLoopFor(3000);
    ASSERT_EQ(ended.size(), 1);
    const HangWatch::Entry& hang = ended.first();
    EXPECT_GE(hang.time, before);
    EXPECT_GE(hang.durationMs, 3000);
    EXPECT_LT(hang.durationMs, 4000);
    EXPECT_TRUE(stackHasHoldBusy(hang.callStackTree))
        << CrashReport::stackLines(hang.callStackTree, 30).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CrashReporter::describeHang(hang).message, u"Main thread hang 3s");
    // The record stays for the reporter, which clears it.
    EXPECT_EQ(HangWatch::takePending(path), hang);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(HangWatchTest, AShorterStallAndAnIdleLoopAreNoHangs)
{
    EXPECT_TRUE(holdLoopFor(1500).isEmpty());
    EXPECT_FALSE(HangWatch::takePending(path));

    // Waiting for events is no hang, however long.
    HangWatch::install(path, [](const HangWatch::Entry&) { ADD_FAILURE() << "an idle loop was taken for a hang"; });
    QEventLoop loop;
    QTimer::singleShot(2600, &loop, &QEventLoop::quit);
    loop.exec();
    // Stopped before the file is looked at, so that the watch cannot write a record after the
    // check.
    HangWatch::uninstall();
    EXPECT_FALSE(HangWatch::takePending(path));
}

TEST_F(HangWatchTest, AHangDuringWhichTheProgramIsKilledIsFoundAtTheNextStart)
{
    // The block runs in a child process, so the kill does not end the test program. No event loop
    // runs there, hence the turn reported by hand. SIGKILL cannot be caught, so the record must be
    // on disk before it arrives.
    EXPECT_EXIT(
        {
            HangWatch::install(path, {});
            HangWatch::turned();
            holdBusy(3000);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const std::optional<HangWatch::Entry> hang = HangWatch::takePending(path);
    ASSERT_TRUE(hang);
    // Below the 3000 ms of the block, because the last duration written may lag behind the kill.
    EXPECT_GE(hang->durationMs, 2500);
    EXPECT_TRUE(stackHasHoldBusy(hang->callStackTree));
    EXPECT_FALSE(HangWatch::takePending(path));
}

TEST(HangReportTest, IsAHandledErrorSentOnlyAfterTheGrant)
{
    ConsentedTracker analytics;
    const QByteArray stackTree =
        R"({"callStacks":[{"threadAttributed":true,"callStackRootFrames":[{"binaryName":"DozudOru","offsetIntoBinaryTextSegment":42}]}]})";
    HangWatch::Entry hang{analytics.clock.now(), 2900, stackTree};
    EXPECT_FALSE(CrashReporter::reportHang(hang, analytics.tracker, analytics.consent));
    // A refusal holds the report back just as the lack of an answer does above.
    analytics.consent.save(false);
    EXPECT_FALSE(CrashReporter::reportHang(hang, analytics.tracker, analytics.consent));
    analytics.clock.advance(1s);
    analytics.consent.save(true);
    // Began before the grant.
    EXPECT_FALSE(CrashReporter::reportHang(hang, analytics.tracker, analytics.consent));
    // The three refused reports were dropped, not queued for a later grant.
    EXPECT_TRUE(analytics.tracker.queue().isEmpty());

    // The clock has not moved since the grant, so a hang that begins at that very instant counts
    // as covered by it.
    hang.time = analytics.clock.now();
    EXPECT_TRUE(CrashReporter::reportHang(hang, analytics.tracker, analytics.consent));
    ASSERT_EQ(analytics.tracker.queue().size(), 1);
    EXPECT_EQ(analytics.property("$exception_type").toString(), u"Hang");
    // 2900 ms reads as 2s: the seconds are cut, not rounded.
    EXPECT_EQ(analytics.property("$exception_message").toString(), u"Main thread hang 2s");
    EXPECT_EQ(analytics.property("$exception_stack").toString(), u"0 DozudOru +42");
    EXPECT_EQ(analytics.property("handled"), QJsonValue(true));
}

}  // namespace hang_watch_test
