/*
 * Builds, compares and describes the error thrown for a failed operation.
 */
#include "api/client/APIError.h"

ZazorClient::APIError::APIError(int status, QString code, QString message, std::optional<qint64> limit,
                                std::optional<qint64> retryAfterSeconds)
    : status(status), code(std::move(code)), message(std::move(message)), limit(limit),
      retryAfterSeconds(retryAfterSeconds)
{
}

// The text kept by what() takes no part in the comparison.
bool ZazorClient::APIError::operator==(const APIError& other) const
{
    return status == other.status && code == other.code && message == other.message && limit == other.limit
        && retryAfterSeconds == other.retryAfterSeconds;
}

const char* ZazorClient::APIError::what() const noexcept
{
    // Kept in a member so the returned pointer outlives this call; status 404 and code not_found
    // give "HTTP 404 not_found: " and the message.
    what_ = "HTTP " + QByteArray::number(status) + ' ' + code.toUtf8() + ": " + message.toUtf8();
    return what_.constData();
}
