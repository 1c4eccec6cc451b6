#pragma once

#include "api/records/LoginCodeChannel.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The answer to a request for a sign-in code.
struct CodeRequestResult {
    bool sent = false;
    std::optional<LoginCodeChannel> channel;
    // Seconds to wait before another code may be asked for.
    std::optional<qint64> resendAfterSeconds;
    // The code itself, when the service includes it in the answer.
    std::optional<QString> devCode;

    bool operator==(const CodeRequestResult&) const = default;

    static CodeRequestResult fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
