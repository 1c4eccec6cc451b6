#pragma once

#include "api/client/ZazorClient.h"

#include <exception>

// The service answered with a status outside 200 through 299, or the client
// refused an operation in the service's name. Callers decide what to show
// from `code`.
class ZazorClient::APIError : public std::exception {
public:
    APIError(int status, QString code, QString message, std::optional<qint64> limit = std::nullopt,
             std::optional<qint64> retryAfterSeconds = std::nullopt);

    int status;
    QString code;
    QString message;
    // From the older error body only.
    std::optional<qint64> limit;
    std::optional<qint64> retryAfterSeconds;

    bool operator==(const APIError& other) const;
    const char* what() const noexcept override;

private:
    mutable QByteArray what_;
};
