#pragma once

#include "api/records/AuthUser.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The token pair and user that a completed sign-in or a token refresh returns.
// Tokens are secrets: they belong in the keychain, never in logs or files.
struct AuthTokens {
    QString accessToken;
    QString refreshToken;
    // Seconds from receipt until the access token expires.
    qint64 expiresIn = 0;
    // Carried as the service reports it.
    qint64 refreshExpiresIn = 0;
    AuthUser user;
    std::optional<bool> created;

    bool operator==(const AuthTokens&) const = default;

    static AuthTokens fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
