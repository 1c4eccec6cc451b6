#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QUrl>

// The start of a messenger link: the address to open and when it lapses.
struct TelegramLinkStart {
    QUrl url;
    QDateTime expiresAt;

    bool operator==(const TelegramLinkStart&) const = default;

    static TelegramLinkStart fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
