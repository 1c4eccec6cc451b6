/*
 * Hands reading and cancelling through to the owned NetworkExchange.
 */
#include "api/client/ByteStream.h"

#include "api/client/NetworkExchange.h"

ZazorClient::ByteStream::ByteStream(std::unique_ptr<NetworkExchange> exchange, int status)
    : exchange_(std::move(exchange)), status_(status)
{
}

// Defined here, where NetworkExchange is a complete type, as unique_ptr needs to delete it.
ZazorClient::ByteStream::~ByteStream() = default;

QCoro::Task<std::optional<QByteArray>> ZazorClient::ByteStream::next()
{
    return exchange_->next();
}

void ZazorClient::ByteStream::cancel()
{
    exchange_->cancel();
}
