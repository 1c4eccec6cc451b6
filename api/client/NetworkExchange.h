#pragma once

#include "api/client/ZazorClient.h"
#include "platform/network/HttpRequest.h"

#include <QtCore/QObject>

#include <coroutine>
#include <memory>

class HttpExchange;
class HttpTransport;

// One exchange through a transport, followed by the coroutine or stream that
// waits for it and owned by it. Destroying it aborts an exchange still
// running; so does the cancellation. When the transport goes first, taking
// the exchange with it, the exchange fails as cancelled.
class NetworkExchange : public QObject {
public:
    // Starts `request` on `transport`.
    NetworkExchange(HttpTransport* transport, HttpRequest request,
                    std::shared_ptr<ZazorClient::Cancellation> cancellation = nullptr);
    ~NetworkExchange() override;

    // None once the transport has gone.
    HttpExchange* exchange() const { return exchange_; }

    // Waits until the final status is known; throws NetworkError when the
    // exchange fails first, TransportError::invalidResponse when it ends
    // without an HTTP answer.
    QCoro::Task<int> waitForStatus();
    // Waits for the end and gives the status and the whole body.
    QCoro::Task<ZazorClient::Response> finish();
    // The bytes that arrived since the last call, waiting for some; none at
    // the end of the body or after cancel(). Throws NetworkError when the
    // exchange fails part-way.
    QCoro::Task<std::optional<QByteArray>> next();
    void cancel();

private:
    // Suspends the caller until the exchange makes progress (headers, body
    // bytes or its end).
    struct Progress {
        NetworkExchange* exchange;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { exchange->waiter_ = waiter; }
        void await_resume() const noexcept {}
    };
    Progress progress() { return Progress{this}; }
    void onProgress();
    void onExchangeDestroyed();
    void wake();
    // The exchange has ended, or gone with its transport.
    bool isFinished() const;

    // Throws when the exchange ended below HTTP or went with its transport.
    void throwIfFailed() const;

    HttpExchange* exchange_ = nullptr;
    bool cancelled_ = false;
    std::coroutine_handle<> waiter_;
    bool wakePosted_ = false;
};

// A request to the service as a transport sends it: a bearer token never
// follows a redirect to another host.
HttpRequest serviceRequest(const ZazorClient::Request& request);
