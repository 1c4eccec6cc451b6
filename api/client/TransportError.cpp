/*
 * Composes the what() text once, at construction, so the pointer handed out stays good while the
 * error lives.
 */
#include "api/client/TransportError.h"

ZazorClient::TransportError::TransportError(Kind kind, QString message)
    : kind_(kind), message_(std::move(message))
{
    switch (kind_) {
    case Kind::decoding: what_ = "the answer does not decode: " + message_.toUtf8(); break;
    case Kind::invalidResponse: what_ = "invalid request address or answer"; break;
    case Kind::badURL: what_ = "malformed address"; break;
    }
}
