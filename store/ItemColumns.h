#pragma once

#include "api/records/Item.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// An item as the store's table "item" holds it: the JSON payload, and the
// fields that reads filter and order by repeated in columns of their own,
// so that such reads need not decode payloads. Times are milliseconds since
// 1970; flags are 0 or 1.
struct ItemColumns {
    QString id;
    QString spaceId;
    QString status;
    std::optional<QString> assigneeId;
    qint64 version = 0;
    QByteArray payload;
    std::optional<qint64> dueAt;
    std::optional<qint64> completedAt;
    std::optional<qint64> remindAt;
    qint64 createdAt = 0;
    // An open task without any due time (the unscheduled smart list).
    int undated = 0;
    // Neither a repeat rule, nor a start time, nor a schedule: the item can
    // be moved to the next morning.
    int movable = 0;
    int repeats = 0;
    // The users the item concerns (Item::concerns): their ids between and
    // around "|" (encoded as in audienceKey); none when it concerns everyone.
    std::optional<QString> audience;
    int important = 0;
    // The users the item is assigned to, written as `audience` is; none when
    // it is assigned to no user.
    std::optional<QString> assigned;
    // The area of the island the item lies on; none when it has no place.
    std::optional<QString> area;

    static ItemColumns of(const Item& item);
    // The text that stands for one user in `audience`: "|" + the id + "|",
    // with "%" and "|" of the id percent-encoded, so that instr() finds a
    // user only as a whole entry.
    static QString audienceKey(const QString& userId);
};
