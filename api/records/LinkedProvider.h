#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// An external sign-in account linked to the user.
struct LinkedProvider {
    QString provider;
    std::optional<QString> providerEmail;
    std::optional<QString> providerLogin;

    bool operator==(const LinkedProvider&) const = default;

    static LinkedProvider fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
