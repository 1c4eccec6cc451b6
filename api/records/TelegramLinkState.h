#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The link between the account and the service's bot in the Telegram messenger.
struct TelegramLinkState {
    // The linked messenger account.
    struct Link {
        std::optional<QString> username;
        std::optional<QString> firstName;
        QDateTime linkedAt;
        // Whether the account has blocked the bot.
        bool blocked = false;
        // Where notifications go ("device", "telegram"); settings show none as "device".
        std::optional<QString> notifyVia;

        bool operator==(const Link&) const = default;

        static Link fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    bool enabled = false;
    QString botUsername;
    // None while no account is linked.
    std::optional<Link> link;

    bool operator==(const TelegramLinkState&) const = default;

    static TelegramLinkState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
