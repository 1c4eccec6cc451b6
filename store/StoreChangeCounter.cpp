#include "store/StoreChangeCounter.h"

#include "platform/async/OneATurn.h"
#include "platform/async/WorkerThreads.h"
#include "store/LocalStore.h"

#include <mutex>
#include <utility>

// Suspends the reader until a counted commit is there or the store has gone.
// Trivially destructible on purpose: the handle lives in the counter.
struct StoreChangeCounter::Arrival {
    StoreChangeCounter* counter;
    bool await_ready() const noexcept { return counter->pending_ > 0 || counter->ended_; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { counter->reader_ = waiting; }
    void await_resume() const noexcept {}
};

// Suspends the reader until the wake-up it asks for runs, in a turn of its
// own among the window's other work in turns (a page of a long list and a
// piece of the window's build never share one). A wake-up that comes late
// resumes no reader that waits for work aside.
struct StoreChangeCounter::Turn {
    StoreChangeCounter* counter;
    bool await_ready() const noexcept { return counter->ended_; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        counter->reader_ = waiting;
        OneATurn::run(counter, [counter = counter] {
            if (counter->awaitsWork_)
                return;
            if (std::coroutine_handle<> reader = std::exchange(counter->reader_, {}))
                reader.resume();
        });
    }
    void await_resume() const noexcept {}
};

// What a worker running a reader's work and the counter share: the worker
// posts the reader's wake-up to the counter only while it lives, under the
// lock the counter's end takes too.
struct StoreChangeCounter::Handoff {
    std::mutex lock;
    StoreChangeCounter* counter = nullptr;
};

// Suspends the reader until its work has run on a worker. Trivially
// destructible as the others: the work waits in the counter.
struct StoreChangeCounter::Aside {
    StoreChangeCounter* counter;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        counter->reader_ = waiting;
        counter->awaitsWork_ = true;
        // A long list's read, merge or release: below the window's thread.
        WorkerThreads::startBehind([work = std::exchange(counter->work_, {}), handoff = counter->handoff_] {
            work();
            const std::lock_guard locked(handoff->lock);
            if (handoff->counter)
                QMetaObject::invokeMethod(handoff->counter, &StoreChangeCounter::workDone, Qt::QueuedConnection);
        });
    }
    void await_resume() const noexcept {}
};

StoreChangeCounter::StoreChangeCounter(LocalStore* store, QSet<QString> tables)
    : tables_(std::move(tables)), handoff_(std::make_shared<Handoff>())
{
    handoff_->counter = this;
    connect(store, &LocalStore::itemsChanged, this, [this](const ItemChanges& changes) {
        for (const ItemChange& change : changes)
            changedItems_.insert(change.id);
    });
    connect(store, &LocalStore::committed, this, &StoreChangeCounter::count);
    connect(store, &QObject::destroyed, this, &StoreChangeCounter::end);
}

void StoreChangeCounter::count(const QStringList& tables)
{
    for (const QString& table : tables) {
        if (tables_.contains(table)) {
            ++pending_;
            wake();
            return;
        }
    }
}

void StoreChangeCounter::end()
{
    ended_ = true;
    wake();
}

// The wake-up is posted to the counter itself, so it is dropped along with
// the counter when the sequence goes away first.
void StoreChangeCounter::wake()
{
    if (wakeQueued_)
        return;
    wakeQueued_ = true;
    QMetaObject::invokeMethod(this, &StoreChangeCounter::resumeReader, Qt::QueuedConnection);
}

// Resuming may end the sequence and destroy this counter: nothing of it is
// touched afterwards.
void StoreChangeCounter::resumeReader()
{
    wakeQueued_ = false;
    // A commit meanwhile is taken after the work.
    if (awaitsWork_)
        return;
    if (std::coroutine_handle<> waiting = std::exchange(reader_, {}))
        waiting.resume();
}

QCoro::Task<bool> StoreChangeCounter::next()
{
    while (pending_ == 0 && !ended_)
        co_await Arrival{this};
    if (ended_)
        co_return false;
    --pending_;
    co_return true;
}

QCoro::Task<bool> StoreChangeCounter::turn()
{
    co_await Turn{this};
    co_return !ended_;
}

StoreChangeCounter::~StoreChangeCounter()
{
    const std::lock_guard locked(handoff_->lock);
    handoff_->counter = nullptr;
}

void StoreChangeCounter::workDone()
{
    awaitsWork_ = false;
    if (std::coroutine_handle<> waiting = std::exchange(reader_, {}))
        waiting.resume();
}

QCoro::Task<bool> StoreChangeCounter::aside(std::function<void()> work)
{
    work_ = std::move(work);
    return awaitAside();
}

QCoro::Task<bool> StoreChangeCounter::awaitAside()
{
    co_await Aside{this};
    co_return !ended_;
}
