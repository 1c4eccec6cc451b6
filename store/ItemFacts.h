#pragma once

#include <QtCore/QString>

#include <optional>

// The columns of one row of the table "item" that reads filter and count by
// (ItemColumns), without the payload: what a change notification tells of an
// item before and after it, so that kept counts and plans follow a change
// without reading the row. Times are milliseconds since 1970.
struct ItemFacts {
    QString spaceId;
    QString status;
    std::optional<qint64> dueAt;
    std::optional<qint64> completedAt;
    std::optional<qint64> remindAt;
    bool undated = false;
    bool movable = false;
    bool repeats = false;
    std::optional<QString> audience;
    bool important = false;
    std::optional<QString> assigned;

    bool isDone() const { return status == QLatin1String("done"); }
    bool isOpen() const { return status == QLatin1String("open"); }
    // Whether the item concerns the user of `audienceKey` (ItemColumns::audienceKey).
    bool concerns(const QString& audienceKey) const { return !audience || audience->contains(audienceKey); }
    // Whether the item is assigned to the user of `audienceKey`.
    bool isAssignedTo(const QString& audienceKey) const { return assigned && assigned->contains(audienceKey); }

    bool operator==(const ItemFacts&) const = default;
};
