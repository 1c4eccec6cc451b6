#include "platform/async/WorkerThreads.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QThreadPool>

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
    QList<QThreadPool*> pools;
    {
        Registry& known = registry();
        const QMutexLocker locked(&known.lock);
        pools = known.pools;
    }
    // The global pool last: a registered pool's last job may hand work to it.
    for (QThreadPool* pool : pools)
        pool->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}
