#include "platform/async/WorkerThreads.h"

#include <gtest/gtest.h>

#include <QtCore/QThreadPool>

#include <atomic>
#include <cerrno>
#include <future>

#include <sys/resource.h>
#include <unistd.h>

namespace worker_threads_test {

int niceOfThisThread()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    return errno == 0 ? nice : -100;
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
