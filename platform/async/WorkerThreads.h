#pragma once

#include <QtCore/QList>
#include <QtCore/QThreadPool>

#include <utility>

// The thread pools that work beside the main thread. A pool that lives as
// long as the program registers here, and `main` joins them all before it
// returns, so that no worker still runs while the program's statics go and
// the leak checker stops every thread to scan it.
namespace WorkerThreads {

// Joined by joinAll(); the pool must outlive that call (a static one does).
void add(QThreadPool* pool);

// Waits for every registered pool and the global one to finish its jobs and
// end its threads. Jobs queued later still run, on new threads.
void joinAll();

// Lets go of `list`, on a worker when this was its last holder and it holds
// at least `from` values: freeing a long list of large values holds the main
// thread for milliseconds. Each holder that lets go of a long list on the
// main thread hands it here, so that whichever of them is last, the list
// goes beside the window.
template <class T> void dropAside(QList<T>&& list, qsizetype from = 3000)
{
    if (list.size() < from || !list.isDetached())
        return;
    QThreadPool::globalInstance()->start([held = std::move(list)]() mutable { held = QList<T>(); });
}

// Replaces `held` with `next`, the old value dropped aside.
template <class T> void replaceAside(QList<T>& held, QList<T> next)
{
    dropAside(std::exchange(held, std::move(next)));
}

}  // namespace WorkerThreads

// A pool of one thread: its jobs run one at a time, in order. It registers
// itself with WorkerThreads, so it must outlive joinAll(): a static one does.
class SerialPool : public QThreadPool {
public:
    explicit SerialPool(const QString& name)
    {
        setMaxThreadCount(1);
        setObjectName(name);
        WorkerThreads::add(this);
    }
};
