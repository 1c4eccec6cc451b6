#pragma once

#include "api/client/ZazorClient.h"

#include <QtCore/QObject>

#include <coroutine>

class QHttpMultiPart;
class QIODevice;
class QNetworkReply;

// One exchange on the network manager, owned by the coroutine or stream that
// waits for it. Destroying it aborts an exchange still running; so does the
// request's cancellation. When the manager goes first, taking the reply with
// it, the exchange fails as cancelled.
class NetworkExchange : public QObject {
public:
    // Starts `request`. `upload`, when given, is sent as the body in place of
    // request.body; the exchange keeps it until the end.
    NetworkExchange(QNetworkAccessManager* session, const ZazorClient::Request& request,
                    std::unique_ptr<QIODevice> upload = nullptr);
    // Starts `request` with `form` as its body, streamed part by part; the
    // reply keeps the form until the end.
    NetworkExchange(QNetworkAccessManager* session, const ZazorClient::Request& request,
                    std::unique_ptr<QHttpMultiPart> form);
    ~NetworkExchange() override;

    // None once the network manager has gone.
    QNetworkReply* reply() const { return reply_; }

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
    // Suspends the caller until the reply makes progress (headers, body
    // bytes or its end).
    struct Progress {
        NetworkExchange* exchange;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { exchange->waiter_ = waiter; }
        void await_resume() const noexcept {}
    };
    Progress progress() { return Progress{this}; }
    // Follows the started reply's progress and the request's cancellation.
    void follow(const ZazorClient::Request& request);
    void onProgress();
    void onReplyDestroyed();
    void wake();
    // The reply has ended, or gone with its manager.
    bool isFinished() const;

    // Throws when the reply ended below HTTP or went with its manager.
    void throwIfFailed() const;

    QNetworkReply* reply_ = nullptr;
    bool cancelled_ = false;
    std::coroutine_handle<> waiter_;
    bool wakePosted_ = false;
};
