#pragma once

#include "api/records/ActivityEntry.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class LocalStore;

// The items completed since a moment, newest first (equal moments by the
// greater id), read through the completion times' partial index: a screen
// that shows the last few decodes only those, and counts the rest from the
// index without reading their rows.
class CompletedItems {
public:
    struct Summary {
        QList<Item> newest;
        // Every item completed since then, the unread ones too.
        qint64 count = 0;

        bool operator==(const Summary&) const = default;
    };
    // What another read of the same moment counted already: the items
    // completed from `since` through `through`. Only the later ones are
    // counted again.
    struct Counted {
        QDateTime since;
        QDateTime through;
        qint64 count = 0;
    };

    // The newest `rows` of them, or all when absent; `counted` is used
    // when it starts at `since`. Throws what the store's reads throw.
    static Summary read(LocalStore& store, const QDateTime& since, std::optional<int> rows,
                        const std::optional<Counted>& counted = std::nullopt);
    // Only the newest `rows`, the rest not counted.
    static QList<Item> newest(LocalStore& store, const QDateTime& since, int rows);
    // The activity entries of completed items, each done by `by`, in order.
    static QList<ActivityEntry> activity(const QList<Item>& done, const QString& by);
};
