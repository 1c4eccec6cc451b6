/*
 * Checks how coroutines sleeping on a ManualClock are woken, ordered and ended as a test moves
 * time by hand, and how runTask hands back a task's value or exception. The helper coroutines
 * start running when they are called and suspend inside sleep(), so a test starts its sleepers
 * first, then moves the clock and reads what they appended to a shared list. The lists are
 * declared before the tasks, because the coroutines hold them by reference.
 */
#include "testing/ManualClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QCoro::Task<> sleepAndRecord(ManualClock& clock, std::chrono::milliseconds duration, QList<QDateTime>& wakes)
{
    co_await clock.sleep(duration);
    // Records the clock's time at the moment of waking, which lets a test tell a sleep's own
    // deadline from the end of the advance that woke it.
    wakes.append(clock.now());
}

// Lets the stop escape, as a coroutine that does not care would.
QCoro::Task<> sleepAndRecordNothing(ManualClock& clock)
{
    co_await clock.sleep(1min);
}

QCoro::Task<> sleepTwice(ManualClock& clock, QList<QDateTime>& wakes)
{
    co_await clock.sleep(100ms);
    wakes.append(clock.now());
    co_await clock.sleep(100ms);
    wakes.append(clock.now());
}

// Sleeps once and records how the sleep ended; a second sleep after the
// clock stopped must end at once as well.
QCoro::Task<> sleepUntilStopped(ManualClock& clock, QStringList& ends)
{
    for (int round = 0; round < 2; ++round) {
        try {
            co_await clock.sleep(1h);
            ends.append(QStringLiteral("woke"));
        } catch (const Clock::Stopped&) {
            ends.append(QStringLiteral("stopped"));
        }
    }
}

}  // namespace

TEST(ManualClock, SleepsStillPendingEndWithTheClock)
{
    QStringList ends;
    {
        ManualClock clock;
        // Dropped at once: only the clock can end these coroutines.
        sleepUntilStopped(clock, ends);
        sleepAndRecordNothing(clock);
        // Both coroutines have already run up to their first sleep, so two sleeps are pending when
        // the block destroys the clock.
        EXPECT_EQ(clock.pendingSleeps(), 2);
    }
    // One coroutine gives both entries: its pending sleep stops with the clock, it catches that,
    // and its second sleep stops too. The list sits outside the block because it is written to
    // during the clock's destruction.
    EXPECT_EQ(ends, (QStringList{QStringLiteral("stopped"), QStringLiteral("stopped")}));
}

TEST(ManualClock, SleepsWakeOnlyWhenTimeIsAdvancedInDeadlineOrder)
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QList<QDateTime> wakes;
    auto late = sleepAndRecord(clock, 500ms, wakes);
    auto early = sleepAndRecord(clock, 200ms, wakes);
    EXPECT_EQ(clock.pendingSleeps(), 2);

    // One millisecond short of the earliest deadline, 200 ms, so nothing may wake yet.
    clock.advance(199ms);
    EXPECT_TRUE(wakes.isEmpty());

    clock.advance(1s);
    ASSERT_EQ(wakes.size(), 2);
    EXPECT_EQ(wakes[0], start.addMSecs(200));
    EXPECT_EQ(wakes[1], start.addMSecs(500));
    // 199 + 1000 = 1199: after the last wake at 500 ms the clock still goes on to the end of the
    // advance.
    EXPECT_EQ(clock.now(), start.addMSecs(1199));
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

// The monotonic reading moves with the time advanced, a sleep's wake
// included, and not with a step of the wall clock.
TEST(ManualClock, TheMonotonicReadingMovesOnlyWithAdvances)
{
    ManualClock clock;
    const auto start = clock.monotonic();
    QList<QDateTime> wakes;
    auto sleeping = sleepAndRecord(clock, 300ms, wakes);
    clock.advance(1s);
    EXPECT_EQ(clock.monotonic() - start, 1000ms);
    clock.setNow(clock.now().addSecs(-3600));
    EXPECT_EQ(clock.monotonic() - start, 1000ms);
    clock.advance(250ms);
    EXPECT_EQ(clock.monotonic() - start, 1250ms);
}

TEST(ManualClock, ASleepStartedWhileWakingIsHonouredInTheSameAdvance)
{
    ManualClock clock;
    const QDateTime start = clock.now();
    QList<QDateTime> wakes;
    auto task = sleepTwice(clock, wakes);
    // The deadlines are 100 ms and 100 + 100 = 200 ms, both within 250. The second one counts from
    // the first wake; counted from the end of the advance it would be 350.
    clock.advance(250ms);
    ASSERT_EQ(wakes.size(), 2);
    EXPECT_EQ(wakes[1], start.addMSecs(200));

    auto next = sleepAndRecord(clock, 1h, wakes);
    EXPECT_TRUE(clock.advanceToNextSleep());
    EXPECT_EQ(wakes.last(), start.addMSecs(250).addSecs(3600));
    EXPECT_FALSE(clock.advanceToNextSleep());
}

#include "testing/RunTask.h"

namespace manual_clock_run_task {
QCoro::Task<int> answer(ManualClock& clock)
{
    co_await clock.sleep(std::chrono::milliseconds(0));
    co_return 42;
}
QCoro::Task<> failing()
{
    throw std::runtime_error("failed");
    // Never reached, but it makes the function a coroutine, so the exception is kept in the task
    // instead of leaving the call itself.
    co_return;
}
}  // namespace manual_clock_run_task

TEST(RunTask, GivesTheValueOrRethrows)
{
    ManualClock clock;
    auto pending = manual_clock_run_task::answer(clock);
    clock.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(runTask(std::move(pending)), 42);
    EXPECT_THROW(runTask(manual_clock_run_task::failing()), std::runtime_error);
}
