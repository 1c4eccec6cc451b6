/*
 * Builds what_ from message_, which must stay declared before it.
 */
#include "api/client/NetworkError.h"

ZazorClient::NetworkError::NetworkError(NetworkFailure code, QString message)
    : code_(code), message_(std::move(message)), what_(message_.toUtf8())
{
}
