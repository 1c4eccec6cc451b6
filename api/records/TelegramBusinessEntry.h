#pragma once

#include "api/records/TelegramBusinessDraft.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One message of the user's Telegram business chats that the service keeps
// in the inbox, with the tasks proposed for it and those already made.
// Identified by `id`; `version` goes back with every action on it.
struct TelegramBusinessEntry {
    // The chat message behind the entry.
    struct Source {
        QString text;
        QString author;
        QString chat;
        // Sent by the account's owner.
        bool outgoing = false;
        QDateTime date;

        bool operator==(const Source&) const = default;

        static Source fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // A task made from the entry.
    struct Created {
        QString id;
        QString spaceId;

        bool operator==(const Created&) const = default;

        static Created fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    QString id;
    qint64 version = 0;
    // The service's word; the inbox tells "new" and "accepting" apart.
    QString status;
    // The message was edited or deleted after the entry was made.
    bool sourceChanged = false;
    std::optional<Source> source;
    QList<TelegramBusinessDraft> drafts;
    QList<Created> created;
    QDateTime expiresAt;

    bool operator==(const TelegramBusinessEntry&) const = default;

    static TelegramBusinessEntry fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
