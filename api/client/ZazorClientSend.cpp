#include "api/client/ZazorClient.h"

#include <QtCore/QIODevice>

#include "api/client/ExchangeHold.h"
#include "api/client/NetworkExchange.h"
#include "api/client/TransportError.h"

QCoro::Task<ZazorClient::Response> ZazorClient::send(Request request, std::optional<QString> token) const
{
    applyConsent(request);
    // The guest workspace answers on the device, and never sees a token.
    if (localTransport_) {
        // Held by this frame, in case the client value goes first.
        const LocalTransport transport = *localTransport_;
        co_return co_await transport(std::move(request));
    }
    if (!transport_)
        throw TransportError::invalidResponse();
    if (token)
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
    NetworkExchange exchange(co_await ExchangeHold::pass(transport_, request.cancellation), serviceRequest(request),
                             request.cancellation);
    co_return co_await exchange.finish();
}
