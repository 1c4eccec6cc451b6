/*
 * Checks that a SystemClock sleep returns after its time, or throws Clock::Stopped when the
 * QObject given to the clock is destroyed.
 */
#include "platform/clock/SystemClock.h"

#include "testing/RunTask.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace system_clock_test {

QCoro::Task<> sleepAndRecord(SystemClock& clock, std::chrono::milliseconds duration, QStringList& ends)
{
    try {
        co_await clock.sleep(duration);
        ends.append(QStringLiteral("woke"));
    } catch (const Clock::Stopped&) {
        ends.append(QStringLiteral("stopped"));
    }
}

TEST(SystemClock, ASleepWakesOnTimeOrEndsWhenItsOwnerGoes)
{
    QStringList ends;
    auto owner = std::make_unique<QObject>();
    SystemClock clock(owner.get());
    runTask(sleepAndRecord(clock, 5ms, ends));
    EXPECT_EQ(ends, QStringList{QStringLiteral("woke")});

    // Dropped at once: only the owner's end can finish it.
    sleepAndRecord(clock, 1h, ends);
    // The coroutine runs on after its task is dropped and still refers to ends, which must outlive
    // it. No event loop runs before the check, so destroying the owner has to resume it at once.
    owner.reset();
    EXPECT_EQ(ends, (QStringList{QStringLiteral("woke"), QStringLiteral("stopped")}));
}

}  // namespace system_clock_test
