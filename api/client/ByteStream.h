#pragma once

#include "api/client/ZazorClient.h"

class NetworkExchange;

// The body of a streamed answer, handed on as it arrives. Destroying the
// stream or calling cancel() ends the exchange.
class ZazorClient::ByteStream {
public:
    explicit ByteStream(std::unique_ptr<NetworkExchange> exchange, int status);
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    int status() const { return status_; }
    // The bytes that arrived since the last call, waiting for some; none at
    // the end or after cancel(). Throws NetworkError when the exchange fails
    // part-way.
    QCoro::Task<std::optional<QByteArray>> next();
    void cancel();

private:
    std::unique_ptr<NetworkExchange> exchange_;
    int status_;
};
