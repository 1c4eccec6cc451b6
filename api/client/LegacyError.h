#pragma once

#include "api/client/ZazorClient.h"

// The service's older error body: {"message", "code"?, "limit"?, "retryAfterSeconds"?}.
struct ZazorClient::LegacyError {
    QString message;
    std::optional<QString> code;
    std::optional<qint64> limit;
    std::optional<qint64> retryAfterSeconds;

    static LegacyError fromJson(const QJsonValue& value);
};
