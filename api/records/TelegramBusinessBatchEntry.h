#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// An inbox entry named in a batch request, at the version last received.
struct TelegramBusinessBatchEntry {
    QString id;
    qint64 version = 0;

    bool operator==(const TelegramBusinessBatchEntry&) const = default;

    static TelegramBusinessBatchEntry fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
