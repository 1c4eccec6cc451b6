#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The link of the user's Telegram business account to the service's bot:
// whether the inbox is offered and switched on, and the terms the user
// consented to.
struct TelegramBusinessState {
    bool available = false;
    bool linked = false;
    QString botUsername;
    // "off", "local" or "cloud"; with "off" the inbox loads no entries.
    QString mode;
    bool connected = false;
    std::optional<QDateTime> consentAt;
    // Sent back unchanged with every change of the settings.
    QString consentVersion;
    qint64 retentionDays = 0;
    std::optional<qint64> pending;
    // The inbox reads none as on.
    std::optional<bool> autoParse;

    bool operator==(const TelegramBusinessState&) const = default;

    static TelegramBusinessState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
