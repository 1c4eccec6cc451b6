#include "api/account/RealtimeSignalStream.h"

#include "api/client/ByteStream.h"
#include "api/client/Cancellation.h"
#include "api/client/EventReader.h"
#include "api/client/ServerEvent.h"

#include <coroutine>
#include <deque>

// Shared by the reader and the producer, which may outlive the stream object.
// The reader waits through its own handle, woken from the event loop: a
// wake-up that finds no reader waiting (it was already woken) does nothing.
struct RealtimeSignalStream::State : QObject {
    std::deque<RealtimeSignal> signals_;
    bool finished = false;
    bool cancelled = false;
    std::exception_ptr failure;
    // Ends the request while it is still opening, as well as once it streams.
    const std::shared_ptr<ZazorClient::Cancellation> cancellation = std::make_shared<ZazorClient::Cancellation>();
    std::coroutine_handle<> reader;

    void wake()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (std::coroutine_handle<> waiting = std::exchange(reader, {}))
                    waiting.resume();
            },
            Qt::QueuedConnection);
    }

    void finish(std::exception_ptr error = {})
    {
        if (finished)
            return;
        finished = true;
        failure = error;
        wake();
    }

    // Suspends the reader until there is a signal or the end.
    struct Arrival {
        State* state;
        bool await_ready() const noexcept { return !state->signals_.empty() || state->finished; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { state->reader = waiting; }
        void await_resume() const noexcept {}
    };
};

RealtimeSignalStream::RealtimeSignalStream(ZazorClient client) : state_(std::make_shared<State>())
{
    run(state_, std::move(client));
}

RealtimeSignalStream::~RealtimeSignalStream()
{
    cancel();
}

void RealtimeSignalStream::cancel()
{
    state_->cancelled = true;
    state_->cancellation->cancel();
    state_->finish();
}

QCoro::Task<std::optional<RealtimeSignal>> RealtimeSignalStream::next()
{
    const std::shared_ptr<State> state = state_;
    while (state->signals_.empty() && !state->finished)
        co_await State::Arrival{state.get()};
    if (!state->signals_.empty()) {
        RealtimeSignal signal = state->signals_.front();
        state->signals_.pop_front();
        co_return signal;
    }
    if (state->failure && !state->cancelled)
        std::rethrow_exception(state->failure);
    co_return std::nullopt;
}

QCoro::Task<> RealtimeSignalStream::run(std::shared_ptr<State> state, ZazorClient client)
{
    std::unique_ptr<ZazorClient::ByteStream> body;
    try {
        body = co_await client.openStream(ZazorClient::Path("api/v1/me/events"), std::nullopt, state->cancellation);
    } catch (...) {
        state->finish(std::current_exception());
        co_return;
    }
    if (state->cancelled) {
        body->cancel();
        co_return;
    }
    ZazorClient::EventReader events;
    try {
        while (std::optional<QByteArray> chunk = co_await body->next()) {
            if (state->cancelled)
                break;
            for (const ZazorClient::ServerEvent& event : events.feed(*chunk)) {
                if (std::optional<RealtimeSignal> signal = RealtimeSignal::fromEvent(event)) {
                    state->signals_.push_back(*signal);
                    state->wake();
                }
            }
        }
        state->finish();
    } catch (...) {
        state->finish(std::current_exception());
    }
}

