#include "platform/async/WorkerThreads.h"

#include "platform/async/SchedulingAttributes.h"

#include <gtest/gtest.h>

#include <QtCore/QThreadPool>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <future>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace worker_threads_test {

int niceOfThisThread()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    return errno == 0 ? nice : -100;
}

// The time slice the scheduler keeps for the calling thread, where it
// tells one (Linux 6.12 on); 0 elsewhere.
std::uint64_t sliceOfThisThread()
{
    SchedulingAttributes attributes{};
    if (::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0)
        return 0;
    return attributes.runtime;
}

}  // namespace worker_threads_test

using namespace worker_threads_test;

// Work behind the window runs below the thread that hands it over, and
// lowers only its own thread: the window's keeps its priority, and so does
// a job of the shared pool.
TEST(WorkerThreads, WorkBehindTheWindowRunsBelowItAndLowersNoOtherThread)
{
    const int window = niceOfThisThread();
    ASSERT_NE(window, -100);
    if (window >= 19)
        GTEST_SKIP() << "this process runs at the lowest priority already";

    for (int run = 0; run < 2; ++run) {
        std::promise<int> behind;
        WorkerThreads::startBehind([&behind] { behind.set_value(niceOfThisThread()); });
        EXPECT_GT(behind.get_future().get(), window);
    }
    WorkerThreads::background()->waitForDone();
    EXPECT_EQ(niceOfThisThread(), window);

    std::promise<int> shared;
    QThreadPool::globalInstance()->start([&shared] { shared.set_value(niceOfThisThread()); });
    EXPECT_EQ(shared.get_future().get(), window);
}

// The window's thread asks for a short slice and keeps its nice value; a
// thread it makes and lowers takes the scheduler's own slice again, so that
// the window's is the shorter one.
TEST(WorkerThreads, TheWindowsThreadAsksForAShortSliceItsLoweredThreadsDoNot)
{
    std::promise<std::uint64_t> window;
    std::promise<std::uint64_t> lowered;
    std::promise<int> windowNice;
    std::thread([&] {
        const std::uint64_t before = sliceOfThisThread();
        const int nice = niceOfThisThread();
        WorkerThreads::favourWindow();
        windowNice.set_value(niceOfThisThread() - nice);
        window.set_value(before == 0 ? 0 : sliceOfThisThread());
        std::thread([&] {
            WorkerThreads::yieldToWindow();
            lowered.set_value(sliceOfThisThread());
        }).join();
    }).join();
    EXPECT_EQ(windowNice.get_future().get(), 0);
    const std::uint64_t short_ = window.get_future().get();
    const std::uint64_t own = lowered.get_future().get();
    if (short_ == 0 || short_ == own)
        GTEST_SKIP() << "this system's scheduler keeps no slice of a thread's choosing";
    EXPECT_LT(short_, own);
}
