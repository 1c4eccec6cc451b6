#pragma once

#include "api/records/TelegramBusinessEntry.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One page of the Telegram business inbox, entries in the service's order.
struct TelegramBusinessPage {
    QList<TelegramBusinessEntry> items;
    // The cursor of the following page; none on the last one.
    std::optional<QString> before;
    // The moment of the inbox that the pages show; clearing goes up to it.
    std::optional<QDateTime> snapshotAt;
    // Entries not yet handled; without it the inbox counts its "new" entries.
    std::optional<qint64> unprocessed;

    bool operator==(const TelegramBusinessPage&) const = default;

    static TelegramBusinessPage fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
