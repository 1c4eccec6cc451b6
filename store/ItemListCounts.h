#pragma once

#include "ZazorKit/tasks/SmartList.h"
#include "store/ItemChange.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

class SqliteTransaction;

// How many items each smart list and each space holds for one user, as the
// sidebar shows them: the smart lists' open parts (done counts the done
// items), and a space's items not done. Read once from the islands' kept
// tallies (one row per island, decoding nothing), then moved by each
// commit's changes, so that following an edit reads nothing.
class ItemListCounts {
public:
    // The counts in the store of `tx` for the signed-in user `me`.
    static ItemListCounts count(SqliteTransaction& tx, const std::optional<QString>& me);

    qint64 list(SmartList list) const { return lists_.value(list); }
    // Spaces without an item not done have no entry.
    const QHash<QString, qint64>& spaces() const { return spaces_; }
    void apply(const ItemChanges& changes);

    // Whether a row of these columns belongs to the list (SmartList::matches
    // on the columns); `meKey` is the user's ItemColumns::audienceKey, if any.
    static bool matches(SmartList list, const ItemFacts& facts, const std::optional<QString>& meKey);

private:
    void add(const ItemFacts& facts, int sign);

    std::optional<QString> meKey_;
    QHash<SmartList, qint64> lists_;
    QHash<QString, qint64> spaces_;
};
