/*
 * Runs one browser sign-in at a time: start() opens the address and suspends until offer() brings
 * a matching callback or cancel() ends the wait with no address. Both settle the flow held in
 * `waiting_`.
 */
#include "platform/urls/WebAuthenticationSession.h"

#include "platform/async/SharedOutcome.h"

#include <QtCore/QUrlQuery>

namespace web_authentication_session {

bool isCallback(const QUrl& url)
{
    const QUrlQuery query(url);
    // A flow's start carries no "state", so a callback that brings one back
    // answers a start this program did not make.
    if (query.hasQueryItem(QStringLiteral("state")))
        return false;
    return query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("linked"))
        || query.hasQueryItem(QStringLiteral("error"));
}

}  // namespace web_authentication_session

struct WebAuthenticationSession::Flow {
    QString scheme;
    SharedOutcome<std::optional<QUrl>> outcome;
};

WebAuthenticationSession::WebAuthenticationSession(UrlOpener& opener, QObject* parent)
    : QObject(parent), opener_(opener)
{
}

WebAuthenticationSession::~WebAuthenticationSession()
{
    cancel();
}

QCoro::Task<std::optional<QUrl>> WebAuthenticationSession::start(QUrl url, QString callbackScheme)
{
    cancel();
    auto flow = std::make_shared<Flow>();
    flow->scheme = callbackScheme.toLower();
    // Set before the opener runs, so a callback that arrives meanwhile finds its flow. The local
    // pointer keeps the outcome alive after `waiting_` is emptied.
    waiting_ = flow;
    if (!opener_.open(url)) {
        waiting_.reset();
        co_return std::nullopt;
    }
    co_return co_await flow->outcome;
}

bool WebAuthenticationSession::offer(const QUrl& url)
{
    if (!waiting_ || url.scheme().toLower() != waiting_->scheme || !web_authentication_session::isCallback(url))
        return false;
    // `waiting_` is emptied before the outcome resolves, so code resumed by it can start a new
    // flow, and a second callback is refused.
    std::exchange(waiting_, {})->outcome.resolve(url);
    return true;
}

void WebAuthenticationSession::cancel()
{
    if (waiting_)
        std::exchange(waiting_, {})->outcome.resolve(std::nullopt);
}
