#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>

#include <utility>

// The thread pools that work beside the main thread. A pool that lives as
// long as the program registers here, and `main` joins them all before it
// returns, so that no worker still runs while the program's statics go and
// the leak checker stops every thread to scan it.
namespace WorkerThreads {

// Joined by joinAll(); the pool must outlive that call (a static one does).
void add(QThreadPool* pool);

// Work beside the window whose result can wait a turn of the window's: a
// long list's merge, order, expansion or release. On a machine of few cores
// such work would take turns from the window's thread while it draws; its
// threads run below the window's (a nice value above the window's, which
// still leaves them the whole of an idle core).
QThreadPool* background();
// Lowers the calling thread as background()'s are lowered, for good (a
// thread without privileges cannot raise itself back). Each job run beside
// the window that is such work calls it first; once per thread.
void yieldToWindow();
// Asks the scheduler to hand the calling thread, the window's, a core soon
// after it wakes: a lowered thread otherwise keeps the core it runs on for
// the rest of its time slice (milliseconds), and on a machine of two cores
// two of them held the window's thread back as it drew after a check. A
// short time slice does that on systems whose scheduler takes one (Linux
// 6.12 on): the thread's share stays what it was. Elsewhere nothing
// changes.
void favourWindow();
// Runs `job` on background(), lowered.
template <class Job> void startBehind(Job&& job)
{
    background()->start([job = std::forward<Job>(job)]() mutable {
        yieldToWindow();
        job();
    });
}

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
    startBehind([held = std::move(list)]() mutable { held = QList<T>(); });
}

// The same for a long set (of a long day's ids).
template <class T> void dropAside(QSet<T>&& set, qsizetype from = 3000)
{
    if (set.size() < from || !set.isDetached())
        return;
    startBehind([held = std::move(set)]() mutable { held = QSet<T>(); });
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
