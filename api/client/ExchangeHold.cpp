/*
 * Keeps one wait for the whole process and makes each exchange call and finish it before it gets
 * its transport back. Quit, a lost transport and cancellation can all happen during that
 * suspension, so pass() checks for them afterwards, in that order.
 */
#include "api/client/ExchangeHold.h"

#include "api/client/Cancellation.h"
#include "api/client/NetworkError.h"
#include "platform/async/QuitEnd.h"
#include "platform/network/HttpTransport.h"

#include <QtCore/QPointer>

#include <utility>

namespace exchange_hold {

ExchangeHold::Wait& installed()
{
    static ExchangeHold::Wait wait;
    return wait;
}

}  // namespace exchange_hold

void ExchangeHold::install(Wait wait)
{
    exchange_hold::installed() = std::move(wait);
}

QCoro::Task<HttpTransport*> ExchangeHold::pass(HttpTransport* transport,
                                               std::shared_ptr<ZazorClient::Cancellation> cancellation)
{
    // A copy in the coroutine's frame: an install() during the wait cannot destroy the function
    // being awaited.
    const Wait wait = exchange_hold::installed();
    if (!wait)
        co_return transport;
    // Turns null if the transport is destroyed during the wait, where the raw pointer would
    // dangle.
    const QPointer<HttpTransport> held = transport;
    co_await wait();
    // The waits end at quit (QuitEnd); what they held goes nowhere then.
    if (QuitEnd::hasBegun())
        throw ZazorClient::NetworkError(NetworkFailure::cancelled, QStringLiteral("The application is quitting."));
    if (!held)
        throw ZazorClient::NetworkError(NetworkFailure::cancelled,
                                        QStringLiteral("The network manager went away."));
    if (cancellation && cancellation->isCancelled())
        throw ZazorClient::NetworkError(NetworkFailure::cancelled,
                                        QStringLiteral("The request was cancelled."));
    co_return held.data();
}
