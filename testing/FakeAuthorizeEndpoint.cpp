/*
 * Answers a sign-in start with a 302 whose Location is built from the public fields. Tests set the
 * fields before calling handler(), because the handler works on a copy and later changes do not
 * reach it.
 */
#include "testing/FakeAuthorizeEndpoint.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

std::optional<LoopbackServer::Response> FakeAuthorizeEndpoint::answer(const LoopbackServer::Request& request) const
{
    // The provider must be exactly one non-empty path segment.
    static const QRegularExpression start(QStringLiteral("^/api/v1/auth/oauth/[^/]+/start$"));
    if (request.method != "GET" || !start.match(request.path()).hasMatch())
        return std::nullopt;
    // Unset fields are left out of the query. As `code` is set by default, a test of a failed
    // sign-in has to clear it, or both code and error are sent.
    QUrlQuery back;
    if (code)
        back.addQueryItem(QStringLiteral("code"), *code);
    if (linked)
        back.addQueryItem(QStringLiteral("linked"), *linked);
    if (error)
        back.addQueryItem(QStringLiteral("error"), *error);
    if (state)
        back.addQueryItem(QStringLiteral("state"), *state);
    QUrl callback;
    callback.setScheme(callbackScheme);
    callback.setHost(QStringLiteral("oauth"));
    callback.setQuery(back);
    LoopbackServer::Response response;
    response.status = 302;
    response.headers.append({"Location", callback.toEncoded()});
    return response;
}

LoopbackServer::Handler FakeAuthorizeEndpoint::handler() const
{
    return [copy = *this](const LoopbackServer::Request& request) { return copy.answer(request); };
}
