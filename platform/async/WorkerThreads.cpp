#include "platform/async/WorkerThreads.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QThreadPool>

#include <cerrno>

#include <sys/resource.h>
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

void WorkerThreads::yieldToWindow()
{
    thread_local bool lowered = false;
    if (std::exchange(lowered, true))
        return;
    // Linux keeps a nice value per thread: this one's alone changes.
    const pid_t self = ::gettid();
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, id_t(self));
    if (errno == 0 && now < behindNice)
        ::setpriority(PRIO_PROCESS, id_t(self), behindNice);
}
