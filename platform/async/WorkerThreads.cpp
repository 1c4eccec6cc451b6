#include "platform/async/WorkerThreads.h"

#include "platform/async/SchedulingAttributes.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Registry {
    QMutex lock;
    QList<QThreadPool*> pools;
};

Registry& registry()
{
    static Registry pools;
    return pools;
}

// The nice value of the threads beside the window: at 5 such a thread gets
// about a quarter of a core that the window's thread wants as well, and
// yields it at once when the window's thread wakes; against the rest of the
// system it is not starved.
constexpr int behindNice = 5;

// The window thread's time slice: the shortest the scheduler takes.
constexpr std::uint64_t windowSliceNs = 100000;

}  // namespace

void WorkerThreads::add(QThreadPool* pool)
{
    Registry& known = registry();
    const QMutexLocker locked(&known.lock);
    if (!known.pools.contains(pool))
        known.pools.append(pool);
}

void WorkerThreads::joinAll()
{
    const auto joinRegistered = [] {
        QList<QThreadPool*> pools;
        {
            Registry& known = registry();
            const QMutexLocker locked(&known.lock);
            pools = known.pools;
        }
        for (QThreadPool* pool : pools)
            pool->waitForDone();
    };
    // The global pool after them: a registered pool's last job may hand work
    // to it; and they once more, as one of its jobs may let go of a long list
    // behind the window.
    joinRegistered();
    QThreadPool::globalInstance()->waitForDone();
    joinRegistered();
}

QThreadPool* WorkerThreads::background()
{
    static QThreadPool* pool = [] {
        static QThreadPool behind;
        behind.setObjectName(QStringLiteral("app.zazor.behind"));
        add(&behind);
        return &behind;
    }();
    return pool;
}

void WorkerThreads::favourWindow()
{
    // The policy and nice value stay; for that policy the run time is the
    // slice it asks for. An older kernel answers with an error, which
    // leaves the thread as it was.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    if (errno != 0)
        return;
    SchedulingAttributes wanted{};
    wanted.size = sizeof wanted;
    wanted.policy = SCHED_OTHER;
    wanted.nice = nice;
    wanted.runtime = windowSliceNs;
    ::syscall(SYS_sched_setattr, 0, &wanted, 0);
}

void WorkerThreads::yieldToWindow()
{
    thread_local bool lowered = false;
    if (std::exchange(lowered, true))
        return;
    // Linux keeps a nice value per thread: this one's alone changes.
    const pid_t self = ::gettid();
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, id_t(self));
    if (errno != 0)
        return;
    // With the scheduler's own slice, not a short one kept from the
    // window's thread that made it: the window's shorter one is what lets
    // it take the core back at once.
    SchedulingAttributes below{};
    below.size = sizeof below;
    below.policy = SCHED_OTHER;
    below.nice = std::max(now, behindNice);
    if (::syscall(SYS_sched_setattr, self, &below, 0) != 0 && now < behindNice)
        ::setpriority(PRIO_PROCESS, id_t(self), behindNice);
}
