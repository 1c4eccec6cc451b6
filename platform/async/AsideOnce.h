#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

// Work that must be done once before some later steps may go, and that has
// no business on the main thread (loading and setting up a library): the
// first wait for it starts it on a worker, below the window's thread, and
// every wait resumes on the main thread once it is done, or once `limit`
// has passed since that wait began, whichever comes first: nothing waits
// for ever on work that hangs. The work itself must be safe on any thread.
// Main thread only.
class AsideOnce {
public:
    AsideOnce(std::function<void()> work, std::chrono::milliseconds limit);

    // Resumes at once when the work is done; else on a later turn.
    QCoro::Task<> done();
    bool isDone() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
