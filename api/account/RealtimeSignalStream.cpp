#include "api/account/RealtimeSignalStream.h"

#include "api/client/ByteStream.h"
#include "api/client/EventState.h"
#include "api/client/ServerEvent.h"

#include <QCoro/QCoroSignal>

#include <deque>

// Shared by the reader and the producer, which may outlive the stream object.
struct RealtimeSignalStream::State : QObject {
    Q_OBJECT
public:
    std::deque<RealtimeSignal> signals_;
    bool finished = false;
    bool cancelled = false;
    std::exception_ptr failure;
    ZazorClient::ByteStream* body = nullptr;

    void finish(std::exception_ptr error = {})
    {
        if (finished)
            return;
        finished = true;
        failure = error;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();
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
    if (state_->body)
        state_->body->cancel();
    state_->finish();
}

QCoro::Task<std::optional<RealtimeSignal>> RealtimeSignalStream::next()
{
    const std::shared_ptr<State> state = state_;
    while (state->signals_.empty() && !state->finished)
        co_await qCoro(state.get(), &State::changed);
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
        body = co_await client.openStream(ZazorClient::Path("api/v1/me/events"));
    } catch (...) {
        state->finish(std::current_exception());
        co_return;
    }
    if (state->cancelled) {
        body->cancel();
        co_return;
    }
    state->body = body.get();
    QByteArray line;
    ZazorClient::EventState events;
    try {
        while (std::optional<QByteArray> chunk = co_await body->next()) {
            if (state->cancelled)
                break;
            for (const char byte : *chunk) {
                if (byte != '\n') {
                    line.append(byte);
                    continue;
                }
                const std::optional<ZazorClient::ServerEvent> event =
                    ZazorClient::readEventLine(QString::fromUtf8(line), events);
                line.clear();
                if (!event)
                    continue;
                if (std::optional<RealtimeSignal> signal = RealtimeSignal::fromEvent(*event)) {
                    state->signals_.push_back(*signal);
                    Q_EMIT state->changed();
                }
            }
        }
        state->body = nullptr;
        state->finish();
    } catch (...) {
        state->body = nullptr;
        state->finish(std::current_exception());
    }
}

#include "RealtimeSignalStream.moc"
