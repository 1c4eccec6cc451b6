#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QObject>

#include <atomic>
#include <functional>
#include <map>
#include <utility>

// What a wait needs at quit. A coroutine suspended on a turn of the event
// loop (a queued settle, a timer, a signal) is never resumed once the loop
// has ended, and its frame, with those of every coroutine awaiting it, is
// never freed. Each such wait adds the step that ends it; when the
// application quits (aboutToQuit, while every object still lives) the steps
// still pending run in the order added, and so do those they add, in a
// bounded number of rounds, so that the coroutines run to their end. A step
// that came first on its own removes itself.
//
// Header only, so that a module keeps its own (the program's functions stay
// out of it). Any thread adds and removes; the steps run on the main thread.
namespace QuitEnd {

using Id = unsigned long long;

namespace detail {

struct Steps {
    QMutex lock;
    std::map<Id, std::function<void()>> pending;
    Id next = 1;
    std::atomic<bool> begun = false;
    std::atomic<bool> watching = false;
};

inline Steps& steps()
{
    static Steps steps;
    return steps;
}

inline void run()
{
    Steps& all = steps();
    all.begun = true;
    // A step may add another (a resumed coroutine waits again); a chain that
    // would go on for ever stops after these rounds.
    for (int round = 0; round < 64; ++round) {
        std::map<Id, std::function<void()>> due;
        {
            const QMutexLocker locked(&all.lock);
            due = std::exchange(all.pending, {});
        }
        if (due.empty())
            return;
        for (auto& [id, step] : due)
            step();
    }
}

}  // namespace detail

// Whether the application has begun to quit: a wait then ends at once.
inline bool hasBegun()
{
    return detail::steps().begun;
}

// Keeps `step` to run at quit; zero without an application.
inline Id add(std::function<void()> step)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return 0;
    detail::Steps& all = detail::steps();
    if (!all.watching.exchange(true))
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, &detail::run,
                         Qt::DirectConnection);
    const QMutexLocker locked(&all.lock);
    const Id id = all.next++;
    all.pending.emplace(id, std::move(step));
    return id;
}

// Drops a step that will not be needed.
inline void remove(Id id)
{
    if (id == 0)
        return;
    detail::Steps& all = detail::steps();
    const QMutexLocker locked(&all.lock);
    all.pending.erase(id);
}

}  // namespace QuitEnd
