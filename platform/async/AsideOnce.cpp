#include "platform/async/AsideOnce.h"

#include "platform/async/OneShot.h"
#include "platform/async/SharedOutcome.h"
#include "platform/async/WorkerThreads.h"

#include <utility>

struct AsideOnce::State {
    std::function<void()> work;
    std::chrono::milliseconds limit;
    bool started = false;
    SharedOutcome<bool> finished;
};

namespace aside_once {

// Settles `wait` once `finished` is.
QCoro::Task<> follow(SharedOutcome<bool> finished, SharedOutcome<bool> wait)
{
    co_await finished;
    wait.resolve(true);
}

}  // namespace aside_once

AsideOnce::AsideOnce(std::function<void()> work, std::chrono::milliseconds limit)
    : state_(std::make_shared<State>(State{std::move(work), limit, false, {}}))
{
}

bool AsideOnce::isDone() const
{
    return state_->finished.isSettled();
}

QCoro::Task<> AsideOnce::done()
{
    const std::shared_ptr<State> state = state_;
    if (!std::exchange(state->started, true)) {
        WorkerThreads::startBehind([work = state->work, finished = state->finished] {
            work();
            OneShot::settleLater(finished, true);
        });
    }
    if (state->finished.isSettled())
        co_return;
    SharedOutcome<bool> wait;
    aside_once::follow(state->finished, wait);
    OneShot::settleAfter(wait, state->limit, false);
    co_await wait;
}
