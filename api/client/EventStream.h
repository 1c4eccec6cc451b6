#pragma once

#include "api/client/ByteStream.h"
#include "api/client/Cancellation.h"
#include "api/client/EventReader.h"
#include "api/client/ServerEvent.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// One reading of a server-sent event stream of the service, each event
// turned into a T. The request starts when the stream is made; values are
// buffered without limit until read, in the order the service sent them.
// The stream ends once: normally when the service closes the body, with an
// error when opening or reading fails, and at cancel() or destruction, which
// also end the request. Events the decoder turns down are dropped.
template <class T> class EventStream {
public:
    using Decoder = std::function<std::optional<T>(const ZazorClient::ServerEvent&)>;

    // Opens `path` ("POST" with `body`, else "GET"); a line longer than
    // `lineLimit` fails the stream.
    EventStream(ZazorClient client, ZazorClient::Path path, std::optional<QByteArray> body, Decoder decode,
                qsizetype lineLimit = ZazorClient::EventReader::maxLineLength)
        : state_(std::make_shared<State>())
    {
        run(state_, std::move(client), std::move(path), std::move(body), std::move(decode), lineLimit);
    }
    // A stream that has already failed with `failure`, without a request.
    explicit EventStream(std::exception_ptr failure) : state_(std::make_shared<State>())
    {
        state_->finish(std::move(failure));
    }
    ~EventStream() { cancel(); }
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    // The next value; none once the stream ended normally (or was
    // cancelled). Throws the failure that ended it, after every value that
    // came before it.
    QCoro::Task<std::optional<T>> next()
    {
        const std::shared_ptr<State> state = state_;
        while (state->values.empty() && !state->finished)
            co_await typename State::Arrival{state.get()};
        if (!state->values.empty()) {
            T value = std::move(state->values.front());
            state->values.pop_front();
            co_return value;
        }
        if (state->failure && !state->cancelled)
            std::rethrow_exception(state->failure);
        co_return std::nullopt;
    }

    void cancel()
    {
        state_->cancelled = true;
        state_->cancellation->cancel();
        state_->finish();
    }

private:
    // Shared by the reader and the producer, which may outlive the stream
    // object. The reader waits through its own handle, woken from the event
    // loop: a wake-up that finds no reader waiting does nothing.
    struct State : QObject {
        std::deque<T> values;
        bool finished = false;
        bool cancelled = false;
        std::exception_ptr failure;
        // Ends the request while it is still opening, as well as once it streams.
        const std::shared_ptr<ZazorClient::Cancellation> cancellation =
            std::make_shared<ZazorClient::Cancellation>();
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
            failure = std::move(error);
            wake();
        }

        // Suspends the reader until there is a value or the end.
        struct Arrival {
            State* state;
            bool await_ready() const noexcept { return !state->values.empty() || state->finished; }
            void await_suspend(std::coroutine_handle<> waiting) noexcept { state->reader = waiting; }
            void await_resume() const noexcept {}
        };
    };

    static QCoro::Task<> run(std::shared_ptr<State> state, ZazorClient client, ZazorClient::Path path,
                             std::optional<QByteArray> body, Decoder decode, qsizetype lineLimit)
    {
        std::unique_ptr<ZazorClient::ByteStream> stream;
        try {
            stream = co_await client.openStream(std::move(path), std::move(body), state->cancellation);
        } catch (...) {
            state->finish(std::current_exception());
            co_return;
        }
        if (state->cancelled) {
            stream->cancel();
            co_return;
        }
        ZazorClient::EventReader events(lineLimit);
        try {
            while (std::optional<QByteArray> chunk = co_await stream->next()) {
                if (state->cancelled)
                    break;
                for (const ZazorClient::ServerEvent& event : events.feed(*chunk)) {
                    if (std::optional<T> value = decode(event)) {
                        state->values.push_back(std::move(*value));
                        state->wake();
                    }
                }
            }
            state->finish();
        } catch (...) {
            state->finish(std::current_exception());
        }
    }

    std::shared_ptr<State> state_;
};
