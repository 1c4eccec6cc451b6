#pragma once

#include "store/ItemChange.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

// Counts of item rows kept up to date from the commits' changes: a count is
// made once (through an index) when first asked for under its key, and then
// moves by one for each changed row that enters or leaves it, so that asking
// again reads nothing. A key names everything its predicate depends on (the
// day, the user), so a count for another day is another key.
class ItemCountKeeper {
public:
    using Matches = std::function<bool(const ItemFacts&)>;

    // The count under `key`; `countNow` makes it when it is not kept yet.
    qint64 count(const QString& key, const Matches& matches, const std::function<qint64()>& countNow);
    // Whether a count is kept under `key`.
    bool keeps(const QString& key) const { return kept_.contains(key); }
    // Moves every kept count by the rows that entered or left it.
    void apply(const ItemChanges& changes);
    // Forgets every count (they are made again when asked for).
    void clear() { kept_.clear(); }

private:
    struct Kept {
        Matches matches;
        qint64 value = 0;
    };
    // Keys of past days are dropped in one go once this many are kept.
    static constexpr int mostKept = 32;
    QHash<QString, Kept> kept_;
};
