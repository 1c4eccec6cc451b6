#pragma once

#include "platform/async/SharedOutcome.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace finance_fetch {

// A fetch that was started at once and is awaited later: its value, or
// the failure it ended with.
template <typename T>
struct Fetched {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<Fetched<T>> fetch(QCoro::Task<T> task)
{
    Fetched<T> result;
    try {
        result.value = co_await std::move(task);
    } catch (...) {
        result.error = std::current_exception();
    }
    co_return result;
}

// Fetches started together and awaited as one: the wait ends when every
// fetch has answered, or as soon as one the caller cannot do without
// fails. Answers that come after the wait ended are dropped with their
// slots' last owner.
class FetchGroup {
public:
    template <typename T>
    using Slot = std::shared_ptr<std::optional<Fetched<T>>>;

    // Starts `task` now; its outcome lands in the slot when it answers.
    template <typename T>
    Slot<T> add(QCoro::Task<T> task, bool needed)
    {
        auto slot = std::make_shared<std::optional<Fetched<T>>>();
        ++state_->pending;
        [](QCoro::Task<T> task, std::shared_ptr<State> state, Slot<T> slot, bool needed) -> QCoro::Task<> {
            Fetched<T> done = co_await fetch(std::move(task));
            state->failed = state->failed || (needed && done.error);
            *slot = std::move(done);
            --state->pending;
            if (state->sealed && (state->failed || state->pending == 0))
                state->settled.resolve(true);
        }(std::move(task), state_, slot, needed);
        return slot;
    }

    // Ends when all have answered or a needed one has failed.
    QCoro::Task<> settled()
    {
        const std::shared_ptr<State> state = state_;
        state->sealed = true;
        if (state->failed || state->pending == 0)
            co_return;
        const SharedOutcome<bool> settled = state->settled;
        co_await settled;
    }

private:
    struct State {
        int pending = 0;
        bool sealed = false;
        bool failed = false;
        SharedOutcome<bool> settled;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace finance_fetch
