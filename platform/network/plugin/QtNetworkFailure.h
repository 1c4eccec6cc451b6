/*
 * Turns Qt's reply error into the program's own failure by keeping its number, and proves at
 * compile time, name by name, that the numbers agree. The conversion itself is a bare cast with no
 * table, so the assertions are what make it right. A failure that is added or renumbered in
 * NetworkFailure needs its line here to stay covered.
 */
#pragma once

#include "platform/network/NetworkFailure.h"

#include <QtNetwork/QNetworkReply>

// The network layer's failure in the program's terms: the same number. For
// the code that speaks to Qt Network itself; nothing else includes this.
constexpr NetworkFailure networkFailure(QNetworkReply::NetworkError error)
{
    // Nothing is checked at run time: a Qt error without a counterpart in NetworkFailure comes
    // through as a bare number that matches none of its names. Code that switches over the result
    // therefore needs a way out for other values.
    return NetworkFailure(int(error));
}

namespace qt_network_failure {

// Both sides go through int because the two enumerations are unrelated types. It is constexpr so
// that the assertions can call it.
constexpr bool same(NetworkFailure ours, QNetworkReply::NetworkError theirs)
{
    return int(ours) == int(theirs);
}

// Zero on both sides, which is also what a reply without an error gives: QtHttpExchange::failure()
// answers none until something fails.
static_assert(same(NetworkFailure::none, QNetworkReply::NoError));
static_assert(same(NetworkFailure::connectionRefused, QNetworkReply::ConnectionRefusedError));
static_assert(same(NetworkFailure::remoteHostClosed, QNetworkReply::RemoteHostClosedError));
static_assert(same(NetworkFailure::hostNotFound, QNetworkReply::HostNotFoundError));
static_assert(same(NetworkFailure::timeout, QNetworkReply::TimeoutError));
// This is what a reply reports after abort(), so an exchange given up by its own follower ends
// with this failure and not with a connection error.
static_assert(same(NetworkFailure::cancelled, QNetworkReply::OperationCanceledError));
static_assert(same(NetworkFailure::sslHandshakeFailed, QNetworkReply::SslHandshakeFailedError));
static_assert(same(NetworkFailure::temporaryNetworkFailure, QNetworkReply::TemporaryNetworkFailureError));
static_assert(same(NetworkFailure::networkSessionFailed, QNetworkReply::NetworkSessionFailedError));
static_assert(same(NetworkFailure::backgroundRequestNotAllowed, QNetworkReply::BackgroundRequestNotAllowedError));
static_assert(same(NetworkFailure::tooManyRedirects, QNetworkReply::TooManyRedirectsError));
static_assert(same(NetworkFailure::insecureRedirect, QNetworkReply::InsecureRedirectError));
// Qt numbers its errors in groups, and each group ends in a catch-all: 99 here for the connection
// itself, 199 for the proxy, 299 for the content, 399 for the protocol and 499 for the server.
static_assert(same(NetworkFailure::unknownNetwork, QNetworkReply::UnknownNetworkError));
static_assert(same(NetworkFailure::proxyConnectionRefused, QNetworkReply::ProxyConnectionRefusedError));
static_assert(same(NetworkFailure::proxyConnectionClosed, QNetworkReply::ProxyConnectionClosedError));
static_assert(same(NetworkFailure::proxyNotFound, QNetworkReply::ProxyNotFoundError));
static_assert(same(NetworkFailure::proxyTimeout, QNetworkReply::ProxyTimeoutError));
static_assert(same(NetworkFailure::proxyAuthenticationRequired, QNetworkReply::ProxyAuthenticationRequiredError));
static_assert(same(NetworkFailure::unknownProxy, QNetworkReply::UnknownProxyError));
static_assert(same(NetworkFailure::contentAccessDenied, QNetworkReply::ContentAccessDenied));
static_assert(same(NetworkFailure::contentOperationNotPermitted, QNetworkReply::ContentOperationNotPermittedError));
// The numbers are Qt's and not HTTP statuses: a 404 answer arrives as 203 here, while the
// exchange's status() still says 404.
static_assert(same(NetworkFailure::contentNotFound, QNetworkReply::ContentNotFoundError));
static_assert(same(NetworkFailure::authenticationRequired, QNetworkReply::AuthenticationRequiredError));
static_assert(same(NetworkFailure::contentReSend, QNetworkReply::ContentReSendError));
static_assert(same(NetworkFailure::contentConflict, QNetworkReply::ContentConflictError));
static_assert(same(NetworkFailure::contentGone, QNetworkReply::ContentGoneError));
static_assert(same(NetworkFailure::unknownContent, QNetworkReply::UnknownContentError));
static_assert(same(NetworkFailure::protocolUnknown, QNetworkReply::ProtocolUnknownError));
static_assert(same(NetworkFailure::protocolInvalidOperation, QNetworkReply::ProtocolInvalidOperationError));
static_assert(same(NetworkFailure::protocolFailure, QNetworkReply::ProtocolFailure));
static_assert(same(NetworkFailure::internalServer, QNetworkReply::InternalServerError));
static_assert(same(NetworkFailure::operationNotImplemented, QNetworkReply::OperationNotImplementedError));
static_assert(same(NetworkFailure::serviceUnavailable, QNetworkReply::ServiceUnavailableError));
static_assert(same(NetworkFailure::unknownServer, QNetworkReply::UnknownServerError));

}  // namespace qt_network_failure
