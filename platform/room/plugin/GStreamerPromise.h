#pragma once

#include <QtCore/QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

typedef struct _GstPromise GstPromise;
typedef struct _GstStructure GstStructure;

// A GStreamer promise that a coroutine on the application's thread awaits.
// The element that answers it does so on a thread of its own; the change
// is posted to the event loop, where the coroutine resumes. It resumes
// exactly once: when the promise is answered, when interrupt() is called
// (its owner stops: an element that stops may drop its work unanswered), or
// when the time runs out, which interrupts it too. Lives in the coroutine's
// frame; the promise's change function only reaches shared state.
class GStreamerPromise {
public:
    explicit GStreamerPromise(std::chrono::milliseconds timeout);
    ~GStreamerPromise();
    GStreamerPromise(const GStreamerPromise&) = delete;
    GStreamerPromise& operator=(const GStreamerPromise&) = delete;

    // What to hand to the element; it takes its own reference.
    GstPromise* get() const { return promise_; }
    void interrupt();
    // After the wait: answered, and with no error.
    bool succeeded() const;
    // After the wait: what the answer holds, when it succeeded; may be none.
    const GstStructure* reply() const;

    struct State {
        std::coroutine_handle<> waiting;
        bool changed = false;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->changed; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiting = handle; }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
    GstPromise* promise_ = nullptr;
    QTimer deadline_;
};
