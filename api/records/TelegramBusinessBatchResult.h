#pragma once

#include <QtCore/QJsonValue>

// The answer to a batch request of the Telegram business inbox.
struct TelegramBusinessBatchResult {
    // Entries queued for parsing.
    qint64 queued = 0;
    // Entries cleared.
    qint64 cleared = 0;

    bool operator==(const TelegramBusinessBatchResult&) const = default;

    static TelegramBusinessBatchResult fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
