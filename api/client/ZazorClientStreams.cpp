/*
 * Opens an event stream over the network and hands it over only once the status is known to be
 * 2xx. openStream builds the request and sends it through sendStreaming, at most twice: a 401
 * leads to one token refresh and one repeat. Any other outcome is turned into an APIError from a
 * bounded part of the body.
 */
#include "api/client/ZazorClient.h"

#include <QtCore/QIODevice>

#include "api/client/APIError.h"
#include "api/client/ByteStream.h"
#include "api/client/ExchangeHold.h"
#include "api/client/NetworkExchange.h"
#include "api/client/TransportError.h"

namespace zazor_client_streams {

// A failed stream's body is read only this far.
constexpr qsizetype errorBodyCap = 65536;

}  // namespace zazor_client_streams

// Returns as soon as the status has arrived; the body is left to be read through the ByteStream,
// which takes over the exchange. The status is not judged here.
QCoro::Task<std::unique_ptr<ZazorClient::ByteStream>> ZazorClient::sendStreaming(Request request,
                                                                                 std::optional<QString> token) const
{
    prepareNetworkOnly(request, token);
    HttpTransport* const transport = co_await ExchangeHold::pass(transport_, request.cancellation);
    auto exchange = std::make_unique<NetworkExchange>(transport, serviceRequest(request), request.cancellation);
    const int status = co_await exchange->waitForStatus();
    co_return std::make_unique<ByteStream>(std::move(exchange), status);
}

QCoro::Task<std::unique_ptr<ZazorClient::ByteStream>> ZazorClient::openStream(
    Path path, std::optional<QByteArray> body, std::shared_ptr<Cancellation> cancellation) const
{
    refuseGuest();
    // The task may outlive the value it was called on: keep a copy.
    const ZazorClient self = *this;
    Request request;
    request.url = address(path, {});
    request.cancellation = std::move(cancellation);
    request.setHeader("Accept", "text/event-stream");
    if (body) {
        request.method = "POST";
        request.body = body;
        request.setHeader("Content-Type", "application/json");
    }
    // config_ is read through this, which relies on no co_await having come before; code moved
    // below the first one should use self.
    request.setHeader("X-App-Version", config_.appVersion.toUtf8());
    request.setHeader("X-Platform", config_.platform.toUtf8());

    std::optional<QString> token;
    if (self.auth_.token)
        token = co_await self.auth_.token();
    // The request is passed by copy, so the same one can be sent again with a renewed token.
    std::unique_ptr<ByteStream> stream = co_await self.sendStreaming(request, token);
    // If the refresh yields no token, the 401 stream is kept and reported below; a second 401 ends
    // there too.
    if (stream->status() == 401 && self.auth_.refresh) {
        if (std::optional<QString> renewed = co_await self.auth_.refresh()) {
            // Lets go of the refused exchange before the repeat starts.
            stream.reset();
            stream = co_await self.sendStreaming(request, renewed);
        }
    }
    const int status = stream->status();
    if (status >= 200 && status <= 299)
        co_return stream;

    QByteArray buffer;
    while (buffer.size() < zazor_client_streams::errorBodyCap) {
        const std::optional<QByteArray> chunk = co_await stream->next();
        if (!chunk)
            break;
        buffer += *chunk;
    }
    // The last chunk may overshoot the cap: 60000 bytes plus a chunk of 10000 make 70000, cut to
    // 65536.
    buffer.truncate(zazor_client_streams::errorBodyCap);
    stream->cancel();
    APIError error = errorFromBody(buffer, status);
    // This code is replaced by one naming the stream, with the status as its text, such as "HTTP
    // 503".
    if (error.code == QLatin1String("unexpected_error"))
        error = APIError(status, QStringLiteral("stream_failed"), QStringLiteral("HTTP %1").arg(status));
    throw error;
}
