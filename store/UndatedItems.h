#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>

class LocalStore;

// The open tasks without any date (the unscheduled list, ItemColumns'
// `undated`) as a screen needs them without holding them all: how many there
// are, the newest few, how many stand on each area of each island, and when
// the recent ones were made. Read through the undated rows' partial index
// and columns; only the newest are decoded.
class UndatedItems {
public:
    struct Query {
        // Only the items that concern this user (Item::concerns).
        QString userId;
        // Only those assigned to this user.
        std::optional<QString> assignee;
        // The count and the newest within this space only.
        std::optional<QString> spaceId;
        int newest = 0;
        // The days on which items were made since then, as days of
        // `createdZone` (the system's when not given).
        QDateTime createdSince;
        QTimeZone createdZone;

        bool operator==(const Query&) const = default;
    };
    struct Summary {
        qint64 count = 0;
        // Newest created first, equal moments by the greater id.
        QList<Item> newest;
        // Space id → area (as the item's place names it, empty without
        // one) → how many, in every space.
        QHash<QString, QHash<QString, qint64>> areas;
        // For each day since `createdSince` on which any was made, the
        // latest creation time of that day, oldest day first: what a rule
        // counting those days needs, even from a later moment on, without
        // a time for every item (a busy store makes thousands a week).
        QList<QDateTime> created;

        bool operator==(const Summary&) const = default;
    };

    // Throws what the store's reads throw.
    static Summary read(LocalStore& store, const Query& query);
};
