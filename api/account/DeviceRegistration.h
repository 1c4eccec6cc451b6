#pragma once

#include "api/account/PushEnvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// What the application tells the service about the device it runs on. Only
// ever written; registerDevice replaces `platform` with the client's word.
struct DeviceRegistration {
    QString platform = QStringLiteral("ios");
    std::optional<QString> appleBundleId;
    std::optional<QString> pushToken;
    PushEnvironment pushEnvironment = PushEnvironment::production;
    QString locale;
    std::optional<QDateTime> localScheduledUntil;
    std::optional<QDateTime> syncedAt;
    std::optional<QString> appVersion;
    std::optional<QString> voipToken;
    std::optional<QString> timeZone;

    bool operator==(const DeviceRegistration&) const = default;

    // pushToken, localScheduledUntil and syncedAt are written as null when
    // absent; the other optional members are left out.
    QJsonValue toJson() const;
};
