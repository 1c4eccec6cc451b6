#include "api/client/NetworkExchange.h"

#include "api/client/Cancellation.h"
#include "api/client/NetworkError.h"
#include "api/client/TransportError.h"
#include "platform/network/HttpTransport.h"

HttpRequest serviceRequest(const ZazorClient::Request& request)
{
    HttpRequest result;
    result.url = request.url;
    result.method = request.method;
    result.headers = request.headers;
    result.body = request.body;
    result.timeout = request.timeout;
    result.redirects = HttpRedirects::sameOrigin;
    return result;
}

NetworkExchange::NetworkExchange(HttpTransport* transport, HttpRequest request,
                                 std::shared_ptr<ZazorClient::Cancellation> cancellation)
    : exchange_(transport->start(std::move(request)))
{
    exchange_->events.headers = [this] { onProgress(); };
    exchange_->events.data = [this] { onProgress(); };
    exchange_->events.finished = [this] { onProgress(); };
    connect(exchange_, &QObject::destroyed, this, &NetworkExchange::onExchangeDestroyed);
    if (cancellation)
        cancellation->onCancel(this, [this] { cancel(); });
}

NetworkExchange::~NetworkExchange()
{
    if (!exchange_)
        return;
    // Nobody waits any more: nothing may reach a finished coroutine.
    QObject::disconnect(exchange_, nullptr, this, nullptr);
    exchange_->events = {};
    delete exchange_;
}

void NetworkExchange::onProgress()
{
    // The waiter resumes from the event loop, not inside the exchange's
    // event: it may destroy this exchange, and a burst of events wakes it once.
    if (!waiter_ || wakePosted_)
        return;
    wakePosted_ = true;
    QMetaObject::invokeMethod(this, &NetworkExchange::wake, Qt::QueuedConnection);
}

void NetworkExchange::wake()
{
    wakePosted_ = false;
    if (waiter_)
        std::exchange(waiter_, {}).resume();
}

// The transport takes its exchanges with it when it goes (at quit, or at the
// end of a test). The waiter is resumed at once, since no event loop may run
// again, and fails as cancelled; the coroutines above it end.
void NetworkExchange::onExchangeDestroyed()
{
    exchange_ = nullptr;
    cancelled_ = true;
    if (waiter_)
        std::exchange(waiter_, {}).resume();
}

void NetworkExchange::cancel()
{
    cancelled_ = true;
    if (exchange_ && !exchange_->isFinished())
        exchange_->abort();
}

bool NetworkExchange::isFinished() const
{
    return !exchange_ || exchange_->isFinished();
}

void NetworkExchange::throwIfFailed() const
{
    if (!exchange_)
        throw ZazorClient::NetworkError(NetworkFailure::cancelled, QStringLiteral("The network manager went away."));
    const NetworkFailure failure = exchange_->failure();
    if (!failedBelowHttp(failure))
        return;
    // A transfer time-out reads as a cancellation; only cancel() cancels.
    if (failure == NetworkFailure::cancelled && !cancelled_)
        throw ZazorClient::NetworkError(NetworkFailure::timeout, QStringLiteral("The request timed out."));
    throw ZazorClient::NetworkError(failure, exchange_->errorString());
}

QCoro::Task<int> NetworkExchange::waitForStatus()
{
    for (;;) {
        if (isFinished())
            break;
        const int status = exchange_->status();
        // A redirect being followed is not the final answer.
        if (status != 0 && (status < 300 || status >= 400))
            break;
        co_await progress();
    }
    if (isFinished())
        throwIfFailed();
    const int status = exchange_->status();
    if (status == 0)
        throw ZazorClient::TransportError::invalidResponse();
    co_return status;
}

QCoro::Task<ZazorClient::Response> NetworkExchange::finish()
{
    while (!isFinished())
        co_await progress();
    throwIfFailed();
    const int status = exchange_->status();
    if (status == 0)
        throw ZazorClient::TransportError::invalidResponse();
    co_return ZazorClient::Response{status, exchange_->readAll()};
}

QCoro::Task<std::optional<QByteArray>> NetworkExchange::next()
{
    for (;;) {
        if (exchange_ && exchange_->bytesAvailable() > 0)
            co_return exchange_->readAll();
        if (isFinished()) {
            if (!cancelled_)
                throwIfFailed();
            co_return std::nullopt;
        }
        co_await progress();
    }
}
