#include "platform/async/AsideOnce.h"

#include "platform/async/OneShot.h"
#include "platform/async/SharedOutcome.h"
#include "platform/async/WorkerThreads.h"

#include <utility>
#include <vector>

struct AsideOnce::State {
    std::function<void()> work;
    std::chrono::milliseconds limit;
    bool started = false;
    bool finished = false;
    // The waits under way, each settled by the end of the work or by its own
    // limit, whichever comes first; none of them waits on another coroutine,
    // so a wait that a quit ends leaves nothing suspended behind it.
    std::vector<SharedOutcome<bool>> waits;

    void end()
    {
        finished = true;
        for (SharedOutcome<bool>& wait : std::exchange(waits, {}))
            wait.resolve(true);
    }
};

AsideOnce::AsideOnce(std::function<void()> work, std::chrono::milliseconds limit)
    : state_(std::make_shared<State>(State{std::move(work), limit, false, false, {}}))
{
}

bool AsideOnce::isDone() const
{
    return state_->finished;
}

QCoro::Task<> AsideOnce::done()
{
    const std::shared_ptr<State> state = state_;
    if (state->finished)
        co_return;
    // Work not begun by then is not begun for a program that quits.
    if (QuitEnd::hasBegun() && !state->started)
        co_return;
    if (!std::exchange(state->started, true)) {
        // The worker holds the state without touching it: its end is told on
        // the main thread.
        WorkerThreads::startBehind([work = state->work, state] {
            work();
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(application, [state] { state->end(); }, Qt::QueuedConnection);
        });
    }
    SharedOutcome<bool> wait;
    state->waits.push_back(wait);
    OneShot::settleAfter(wait, state->limit, false);
    co_await wait;
}
