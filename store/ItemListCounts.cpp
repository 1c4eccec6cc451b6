#include "store/ItemListCounts.h"

#include "store/ItemColumns.h"
#include "store/sqlite/SqliteTransaction.h"

bool ItemListCounts::matches(SmartList list, const ItemFacts& facts, const std::optional<QString>& meKey)
{
    const bool open = !facts.isDone();
    switch (SmartList::Case(list)) {
    case SmartList::important: return open && facts.important;
    case SmartList::planned: return open && facts.dueAt.has_value();
    case SmartList::unscheduled: return open && facts.undated;
    case SmartList::assignedToMe: return open && meKey && facts.isAssignedTo(*meKey);
    case SmartList::all: return open;
    case SmartList::done: return facts.isDone();
    }
    return false;
}

// One pass over the index of open items gives every space's count and the
// open lists' sums; the done items are all the rest.
ItemListCounts ItemListCounts::count(SqliteTransaction& tx, const std::optional<QString>& me)
{
    ItemListCounts counts;
    if (me)
        counts.meKey_ = ItemColumns::audienceKey(*me);
    for (const SmartList list : SmartList::allCases())
        counts.lists_.insert(list, 0);
    qint64 open = 0;
    for (SqliteQuery rows = tx.query(
             "SELECT spaceId, COUNT(*), SUM(important), SUM(dueAt IS NOT NULL), SUM(undated = 1),"
             " SUM(assigned IS NOT NULL AND instr(assigned, ?) > 0)"
             " FROM item INDEXED BY item_on_openLists WHERE status <> 'done' GROUP BY spaceId",
             counts.meKey_.value_or(QString()));
         rows.next();) {
        counts.spaces_.insert(rows.text(0), rows.integer(1));
        open += rows.integer(1);
        counts.lists_[SmartList::important] += rows.integer(2);
        counts.lists_[SmartList::planned] += rows.integer(3);
        counts.lists_[SmartList::unscheduled] += rows.integer(4);
        if (counts.meKey_)
            counts.lists_[SmartList::assignedToMe] += rows.integer(5);
    }
    counts.lists_[SmartList::all] = open;
    SqliteQuery total = tx.query("SELECT COUNT(*) FROM item");
    counts.lists_[SmartList::done] = total.next() ? total.integer(0) - open : 0;
    return counts;
}

void ItemListCounts::apply(const ItemChanges& changes)
{
    for (const ItemChange& change : changes) {
        if (change.before)
            add(*change.before, -1);
        if (change.after)
            add(*change.after, 1);
    }
}

void ItemListCounts::add(const ItemFacts& facts, int sign)
{
    for (const SmartList list : SmartList::allCases()) {
        if (matches(list, facts, meKey_))
            lists_[list] += sign;
    }
    if (facts.isDone())
        return;
    qint64& space = spaces_[facts.spaceId];
    space += sign;
    if (space == 0)
        spaces_.remove(facts.spaceId);
}
