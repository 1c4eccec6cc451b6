#include "platform/async/AsideOnce.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace aside_once_test {

using namespace std::chrono_literals;

// Counts the waits that have resumed.
QCoro::Task<> wait(AsideOnce& once, int& resumed)
{
    co_await once.done();
    ++resumed;
}

// Several waits share one run of the work, on another thread; each resumes
// once it is done, and a wait after that resumes within the call.
TEST(AsideOnce, WaitsShareOneRunOnAWorkerAndResumeWhenItEnds)
{
    QSemaphore release;
    std::atomic<int> runs = 0;
    std::atomic<bool> onMainThread = false;
    QThread* const main = QThread::currentThread();
    AsideOnce once(
        [&] {
            ++runs;
            onMainThread = QThread::currentThread() == main;
            release.acquire();
        },
        60s);
    int resumed = 0;
    wait(once, resumed);
    wait(once, resumed);
    QCoreApplication::processEvents();
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(once.isDone());

    release.release();
    runTask(once.done());
    EXPECT_TRUE(once.isDone());
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(onMainThread);

    wait(once, resumed);
    EXPECT_EQ(resumed, 3);
    EXPECT_EQ(runs, 1);
}

// Work that does not come back holds no wait beyond the limit, counted from
// each wait's own start; it is still done once when it ends.
TEST(AsideOnce, AWaitEndsAtTheLimitWhenTheWorkHangs)
{
    QSemaphore release;
    AsideOnce once([&release] { release.acquire(); }, 50ms);
    QElapsedTimer took;
    took.start();
    runTask(once.done());
    EXPECT_GE(took.elapsed(), 50);
    EXPECT_FALSE(once.isDone());
    took.restart();
    runTask(once.done());
    EXPECT_GE(took.elapsed(), 50);

    release.release();
    EXPECT_TRUE(QTest::qWaitFor([&once] { return once.isDone(); }, eventWaitMs));
}

}  // namespace aside_once_test
