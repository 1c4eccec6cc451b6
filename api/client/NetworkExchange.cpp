#include "api/client/NetworkExchange.h"

#include "api/client/Cancellation.h"
#include "api/client/NetworkError.h"
#include "api/client/TransportError.h"
#include "api/transport/QtNetworkFailure.h"

#include <QtCore/QIODevice>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

namespace network_exchange {

int statusOf(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

QNetworkRequest networkRequest(const ZazorClient::Request& request)
{
    QNetworkRequest result(request.url);
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    result.setTransferTimeout(int(request.timeout.count()));
    // A bearer token must never follow a redirect to another host.
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return result;
}

}  // namespace network_exchange

NetworkExchange::NetworkExchange(QNetworkAccessManager* session, const ZazorClient::Request& request,
                                 std::unique_ptr<QIODevice> upload)
{
    const QNetworkRequest networkRequest = network_exchange::networkRequest(request);
    if (upload) {
        reply_ = session->sendCustomRequest(networkRequest, request.method, upload.get());
        upload.release()->setParent(reply_);
    } else if (request.body) {
        reply_ = session->sendCustomRequest(networkRequest, request.method, *request.body);
    } else {
        reply_ = session->sendCustomRequest(networkRequest, request.method);
    }
    follow(request);
}

NetworkExchange::NetworkExchange(QNetworkAccessManager* session, const ZazorClient::Request& request,
                                 std::unique_ptr<QHttpMultiPart> form)
{
    reply_ = session->sendCustomRequest(network_exchange::networkRequest(request), request.method, form.get());
    form.release()->setParent(reply_);
    follow(request);
}

void NetworkExchange::follow(const ZazorClient::Request& request)
{
    connect(reply_, &QNetworkReply::metaDataChanged, this, &NetworkExchange::onProgress);
    connect(reply_, &QNetworkReply::readyRead, this, &NetworkExchange::onProgress);
    connect(reply_, &QNetworkReply::finished, this, &NetworkExchange::onProgress);
    connect(reply_, &QObject::destroyed, this, &NetworkExchange::onReplyDestroyed);
    if (request.cancellation)
        request.cancellation->onCancel(this, [this] { cancel(); });
}

NetworkExchange::~NetworkExchange()
{
    if (!reply_)
        return;
    // Nobody waits any more: no signal may reach a finished coroutine.
    QObject::disconnect(reply_, nullptr, nullptr, nullptr);
    if (!reply_->isFinished())
        reply_->abort();
    reply_->deleteLater();
}

void NetworkExchange::onProgress()
{
    // The waiter resumes from the event loop, not inside the reply's signal:
    // it may destroy this exchange, and a burst of signals wakes it once.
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

// The network manager deletes its replies when it goes (at quit, or at the
// end of a test). The waiter is resumed at once, since no event loop may run
// again, and fails as cancelled; the coroutines above it end.
void NetworkExchange::onReplyDestroyed()
{
    reply_ = nullptr;
    cancelled_ = true;
    if (waiter_)
        std::exchange(waiter_, {}).resume();
}

void NetworkExchange::cancel()
{
    cancelled_ = true;
    if (reply_ && !reply_->isFinished())
        reply_->abort();
}

bool NetworkExchange::isFinished() const
{
    return !reply_ || reply_->isFinished();
}

void NetworkExchange::throwIfFailed() const
{
    if (!reply_)
        throw ZazorClient::NetworkError(NetworkFailure::cancelled, QStringLiteral("The network manager went away."));
    const NetworkFailure failure = networkFailure(reply_->error());
    if (!failedBelowHttp(failure))
        return;
    // Qt reports its transfer time-out as a cancellation; only cancel() cancels.
    if (failure == NetworkFailure::cancelled && !cancelled_)
        throw ZazorClient::NetworkError(NetworkFailure::timeout, QStringLiteral("The request timed out."));
    throw ZazorClient::NetworkError(failure, reply_->errorString());
}

QCoro::Task<int> NetworkExchange::waitForStatus()
{
    for (;;) {
        if (isFinished())
            break;
        const int status = network_exchange::statusOf(reply_);
        // A redirect being followed is not the final answer.
        if (status != 0 && (status < 300 || status >= 400))
            break;
        co_await progress();
    }
    if (isFinished())
        throwIfFailed();
    const int status = network_exchange::statusOf(reply_);
    if (status == 0)
        throw ZazorClient::TransportError::invalidResponse();
    co_return status;
}

QCoro::Task<ZazorClient::Response> NetworkExchange::finish()
{
    while (!isFinished())
        co_await progress();
    throwIfFailed();
    const int status = network_exchange::statusOf(reply_);
    if (status == 0)
        throw ZazorClient::TransportError::invalidResponse();
    co_return ZazorClient::Response{status, reply_->readAll()};
}

QCoro::Task<std::optional<QByteArray>> NetworkExchange::next()
{
    for (;;) {
        if (reply_ && reply_->bytesAvailable() > 0)
            co_return reply_->readAll();
        if (isFinished()) {
            if (!cancelled_)
                throwIfFailed();
            co_return std::nullopt;
        }
        co_await progress();
    }
}
