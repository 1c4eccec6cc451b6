/*
 * Builds the counts by summing the tally rows, with one query over the items for the user's own
 * list, and afterwards moves them through apply(), which takes a changed row's old state away and
 * adds its new one. Both ways must follow the same rules, or the moved counts would drift from
 * those of a fresh read.
 */
#include "store/ItemListCounts.h"

#include "store/ItemColumns.h"
#include "store/sqlite/SqliteTransaction.h"

bool ItemListCounts::matches(SmartList list, const ItemFacts& facts, const std::optional<QString>& meKey)
{
    // Whatever is not "done" counts as open here, just as the query in count() tests status <>
    // 'done'.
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

// The islands' tallies (kept by the store's triggers) give every list but
// the user's own; that one is counted over the open assigned items.
ItemListCounts ItemListCounts::count(SqliteTransaction& tx, const std::optional<QString>& me)
{
    ItemListCounts counts;
    if (me)
        counts.meKey_ = ItemColumns::audienceKey(*me);
    for (const SmartList list : SmartList::allCases())
        counts.lists_.insert(list, 0);
    qint64 all = 0;
    for (SqliteQuery rows = tx.query("SELECT spaceId, items, open, important, planned, undated FROM item_tally");
         rows.next();) {
        all += rows.integer(1);
        if (rows.integer(2) > 0)
            counts.spaces_.insert(rows.text(0), rows.integer(2));
        counts.lists_[SmartList::all] += rows.integer(2);
        counts.lists_[SmartList::important] += rows.integer(3);
        counts.lists_[SmartList::planned] += rows.integer(4);
        counts.lists_[SmartList::unscheduled] += rows.integer(5);
    }
    // With 10 items in all and 7 of them open, 3 are done.
    counts.lists_[SmartList::done] = all - counts.lists_[SmartList::all];
    if (counts.meKey_) {
        SqliteQuery mine = tx.query("SELECT count(*) FROM item WHERE status <> 'done' AND assigned IS NOT NULL"
                                    " AND instr(assigned, ?) > 0",
                                    *counts.meKey_);
        counts.lists_[SmartList::assignedToMe] = mine.next() ? mine.integer(0) : 0;
    }
    return counts;
}

void ItemListCounts::apply(const ItemChanges& changes)
{
    for (const ItemChange& change : changes) {
        // A row that goes from open to done leaves its open lists with -1 and enters the done list
        // with +1.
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
    // Makes an entry of 0 for a space not held yet; one that comes back to 0 is removed, as
    // count() leaves such spaces out too.
    qint64& space = spaces_[facts.spaceId];
    space += sign;
    if (space == 0)
        spaces_.remove(facts.spaceId);
}
