#include "api/client/TransportError.h"

ZazorClient::TransportError::TransportError(Kind kind, QString message)
    : kind_(kind), message_(std::move(message))
{
    what_ = kind_ == Kind::decoding ? "the answer does not decode: " + message_.toUtf8()
                                    : QByteArray("invalid request address or answer");
}
