#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A value that several coroutines wait for at once, for work that runs once
// however many callers need its result (a QCoro::Task can be awaited only
// once). Copies share the same outcome. The first resolve() settles it and
// resumes every waiter in the order they arrived; later calls are ignored.
// Used on one thread.
template <class T> class SharedOutcome {
public:
    bool isSettled() const { return state_->value.has_value(); }

    void resolve(T value)
    {
        if (state_->value)
            return;
        state_->value.emplace(std::move(value));
        // A resumed waiter may drop its copy of this outcome, or wait again.
        const auto keep = state_;
        const auto waiters = std::exchange(keep->waiters, {});
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    auto operator co_await() const { return Awaiter{state_}; }

private:
    struct State {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
        T await_resume() const { return *state->value; }
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
