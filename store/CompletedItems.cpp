/*
 * Reads completed items from the store and turns them into activity entries. The list and the full
 * count share one row condition, so they agree on what belongs. Counting is avoided where
 * possible: a list shorter than its limit is its own count, and an earlier count is carried
 * forward by adding the later rows.
 */
#include "store/CompletedItems.h"

#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <algorithm>
#include <limits>

namespace completed_items {

#define COMPLETED_ROWS " FROM item WHERE completedAt IS NOT NULL AND completedAt >= ?1"

// A limit of -1 reads every row.
const char* const newest = "SELECT payload" COMPLETED_ROWS " ORDER BY completedAt DESC, id DESC LIMIT ?2";
const char* const count = "SELECT count(*)" COMPLETED_ROWS;
// The comparison is strict: an item completed at the given moment itself is taken as counted
// already.
const char* const countAfter = "SELECT count(*) FROM item WHERE completedAt IS NOT NULL AND completedAt > ?1";

#undef COMPLETED_ROWS

qint64 since(const QDateTime& moment)
{
    // An invalid moment means no lower bound: the smallest qint64 lets every completed row
    // through.
    return moment.isValid() ? moment.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

QList<Item> newestRows(SqliteTransaction& tx, qint64 from, qint64 rows)
{
    QList<Item> items;
    for (SqliteQuery query = tx.query(newest, from, rows); query.next();)
        items.append(StorePayload::decodeItem(query.blob(0)));
    return items;
}

}  // namespace completed_items

// A negative rows becomes 0, since SQLite would take it as no limit at all.
QList<Item> CompletedItems::newest(LocalStore& store, const QDateTime& since, int rows)
{
    const qint64 from = completed_items::since(since);
    return store.database().read(
        [&](SqliteTransaction& tx) { return completed_items::newestRows(tx, from, std::max(rows, 0)); });
}

CompletedItems::Summary CompletedItems::read(LocalStore& store, const QDateTime& since, std::optional<int> rows,
                                             const std::optional<Counted>& counted)
{
    const qint64 from = completed_items::since(since);
    const bool known = counted && counted->since == since && counted->through.isValid();
    return store.database().read([&](SqliteTransaction& tx) {
        Summary summary;
        if (!rows || *rows > 0)
            summary.newest = completed_items::newestRows(tx, from, rows ? qint64(*rows) : qint64(-1));
        // A full list may have more behind it. With rows = 20, 20 items read, 40 counted earlier
        // and 2 completed after through, the count is 42. With rows = 0 no item is read and the
        // count alone is found.
        if (rows && summary.newest.size() == *rows && known) {
            // Those after the counted ones, from the index's end: few or none.
            SqliteQuery later = tx.query(completed_items::countAfter, counted->through.toMSecsSinceEpoch());
            summary.count = counted->count + (later.next() ? later.integer(0) : 0);
        } else if (rows && summary.newest.size() == *rows) {
            SqliteQuery all = tx.query(completed_items::count, from);
            summary.count = all.next() ? all.integer(0) : 0;
        } else {
            // Fewer than asked for: those are all of them.
            summary.count = summary.newest.size();
        }
        return summary;
    });
}

// The entry's id is built from the item's own, so an item gets the same entry id on each call.
QList<ActivityEntry> CompletedItems::activity(const QList<Item>& done, const QString& by)
{
    QList<ActivityEntry> entries;
    entries.reserve(done.size());
    for (const Item& item : done) {
        if (item.completedAt)
            entries.append({QStringLiteral("done:") + item.id, QStringLiteral("done"), item.id, item.title,
                            item.spaceId, by, *item.completedAt});
    }
    return entries;
}
