/*
 * Queues local item changes in the outbox table until they are resolved, while the item table
 * already shows their effect. A change is stored together with the item's new row, read out in seq
 * order, and later resolved by its mutation id, which removes it and settles the item. The first
 * queued change of an item carries in base the state to fall back on, and resolving a change hands
 * that state to the next one in line. Pulled items go through the same queue check, and a whole
 * queue can move from one store to another.
 */
#include "store/LocalStore.h"

#include "api/client/APIError.h"
#include "l10n/generated/AccountMerge.h"
#include "store/StoreChangeCounter.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QCryptographicHash>

namespace local_store_outbox {

// One queued change on its way between two stores. It leaves out seq, since the receiving table
// gives its own.
struct OutboxRow {
    QString mutationId;
    QString itemId;
    QByteArray body;
    // Empty for a change queued behind another of the same item, and for an item that had no
    // stored row.
    std::optional<QByteArray> base;
};

[[noreturn]] void failCollision()
{
    throw ZazorClient::APIError(409, QStringLiteral("merge_pending_collision"), L10n::AccountMerge::failed());
}

std::optional<QByteArray> optionalBlob(const SqliteQuery& query, int column)
{
    // Keeps NULL apart from an empty blob, because resolve reads a missing base as "no earlier
    // state".
    if (query.isNull(column))
        return std::nullopt;
    return query.blob(column);
}

// Runs in the caller's transaction, so it sees that transaction's own inserts and deletes. resolve
// relies on this when it asks again after its DELETE.
bool hasQueued(const QString& itemId, SqliteTransaction& tx)
{
    SqliteQuery query = tx.query("SELECT EXISTS(SELECT 1 FROM outbox WHERE itemId = ?)", itemId);
    query.next();
    return query.integer(0) != 0;
}

QSet<QString> queuedItemIds(SqliteTransaction& tx)
{
    QSet<QString> ids;
    for (SqliteQuery rows = tx.query("SELECT DISTINCT itemId FROM outbox"); rows.next();)
        ids.insert(rows.text(0));
    return ids;
}

}  // namespace local_store_outbox

using namespace local_store_outbox;

void LocalStore::enqueue(const QString& mutationId, const QString& itemId, const QByteArray& body,
                         const std::optional<Item>& item, bool deletes)
{
    // The old payload is read before the item row changes, or base would hold the new state. With
    // an item stored as P0, a first change gets base P0, and a second one queued behind it gets
    // NULL.
    database_->write([&](SqliteTransaction& tx) {
        std::optional<QByteArray> current;
        if (SqliteQuery query = tx.query("SELECT payload FROM item WHERE id = ?", itemId); query.next())
            current = optionalBlob(query, 0);
        // Only the first queued change of an item records what it started from.
        const std::optional<QByteArray> base = hasQueued(itemId, tx) ? std::nullopt : current;
        // An id queued before is a replay of the change it queued: the first
        // body stays, and the item keeps the state that change gave it.
        const int inserted =
            tx.run("INSERT INTO outbox (mutationId, itemId, body, base) VALUES (?, ?, ?, ?)"
                   " ON CONFLICT(mutationId) DO NOTHING",
                   mutationId, itemId, body, base);
        if (inserted == 0)
            return;
        // A delete wins over a given item. With neither, the body is queued and the item row stays
        // as it is.
        if (deletes)
            deleteItemRows(itemId, tx);
        else if (item)
            replaceItemRow(*item, tx);
    });
}

// Reading does not take changes off the queue; they stay until resolve. SQLite treats a negative
// limit as no limit.
QList<LocalStore::QueuedMutation> LocalStore::pending(int limit)
{
    return database_->read([&](SqliteTransaction& tx) {
        QList<QueuedMutation> result;
        for (SqliteQuery rows = tx.query("SELECT seq, mutationId, itemId, body FROM outbox ORDER BY seq LIMIT ?", limit);
             rows.next();)
            result.append({rows.integer(0), rows.text(1), rows.text(2), rows.blob(3)});
        return result;
    });
}

// Tells only whether the change is queued now: once it is resolved the answer is false again.
bool LocalStore::hasMutation(const QString& mutationId)
{
    return database_->read([&](SqliteTransaction& tx) {
        SqliteQuery query = tx.query("SELECT EXISTS(SELECT 1 FROM outbox WHERE mutationId = ?)", mutationId);
        query.next();
        return query.integer(0) != 0;
    });
}

bool LocalStore::hasPending(const QString& itemId)
{
    return database_->read([&](SqliteTransaction& tx) { return hasQueued(itemId, tx); });
}

QCoro::AsyncGenerator<QSet<QString>> LocalStore::observePendingItemIds()
{
    // Made before the first read, so that a change right after that read falls within the
    // counter's lifetime.
    StoreChangeCounter changes(this, {QStringLiteral("outbox")});
    co_yield database_->read(&queuedItemIds);
    while (co_await changes.next())
        co_yield database_->read(&queuedItemIds);
}

// Ends one queued change. The cases are tried in order: dropItem, a given item, later changes
// still queued, then revert. If none applies, the item keeps the state the change gave it.
void LocalStore::resolve(const QString& mutationId, const std::optional<Item>& item, bool revert, bool dropItem)
{
    database_->write([&](SqliteTransaction& tx) {
        QString itemId;
        std::optional<QByteArray> baseBlob;
        {
            SqliteQuery query = tx.query("SELECT itemId, base FROM outbox WHERE mutationId = ?", mutationId);
            // An unknown or already resolved id changes nothing, so a repeated call has no effect.
            if (!query.next())
                return;
            itemId = query.text(0);
            baseBlob = optionalBlob(query, 1);
        }
        const std::optional<Item> base = baseBlob ? std::optional<Item>(StorePayload::decodeItem(*baseBlob))
                                                  : std::nullopt;
        // The newest known service state; on equal versions the base stays.
        std::optional<Item> newest = base;
        // With a base at version 7, an item at 8 replaces it, while one at 6 does not.
        if (item && (!newest || item->version > newest->version))
            newest = item;

        // Must come before the UPDATE, which looks for the lowest seq left. With seq 5 and 9
        // queued for an item, resolving 5 passes the base to 9; in the other order it would be
        // lost with row 5.
        tx.run("DELETE FROM outbox WHERE mutationId = ?", mutationId);
        if (newest)
            tx.run("UPDATE outbox SET base = ? WHERE seq = (SELECT MIN(seq) FROM outbox WHERE itemId = ?)",
                   StorePayload::encode(*newest), itemId);
        const bool stillQueued = hasQueued(itemId, tx);

        if (dropItem) {
            deleteItemRows(itemId, tx);
        } else if (item) {
            if (stillQueued)
                rebaseFirstPending(*newest, tx);
            else
                upsertItemRow(*newest, tx);
        } else if (stillQueued) {
            // Later changes build on the one that went, so they are rebased even when revert is
            // false.
            if (base)
                rebaseFirstPending(*base, tx);
        } else if (revert) {
            if (base)
                replaceItemRow(*base, tx);
            else
                deleteItemRows(itemId, tx);  // the change created the item
        }
    });
}

void LocalStore::applyServerItems(const QList<Item>& items, const QStringList& deletedIds)
{
    database_->write([&](SqliteTransaction& tx) {
        // One indexed lookup per pulled item: a page costs what it holds,
        // however long the queue is.
        for (const Item& item : items) {
            // Overwriting the row of a queued item would hide its local change, so the pulled
            // state goes in beneath it.
            if (hasQueued(item.id, tx))
                rebaseFirstPending(item, tx);
            else
                upsertItemRow(item, tx);
        }
        // Runs after the items, so an id in both lists ends up deleted.
        for (const QString& id : deletedIds)
            deleteItemRows(id, tx);
    });
}

// Moves the source's queue here and returns how many rows were added. The two stores share no
// transaction, so rows are written here first and deleted there last: a stop in between leaves
// them in both, and the next run skips them by their meta digest.
int LocalStore::mergePending(LocalStore& source)
{
    // Merging a store with itself would insert nothing and then delete its whole queue.
    if (&source == this)
        return 0;
    const QList<OutboxRow> rows = source.database_->read([](SqliteTransaction& tx) {
        QList<OutboxRow> result;
        for (SqliteQuery query = tx.query("SELECT mutationId, itemId, body, base FROM outbox ORDER BY seq");
             query.next();)
            result.append({query.text(0), query.text(1), query.blob(2), optionalBlob(query, 3)});
        return result;
    });

    const int count = database_->write([&](SqliteTransaction& tx) {
        int taken = 0;
        for (const OutboxRow& row : rows) {
            const QString key = QStringLiteral("mergePending.") + row.mutationId;
            const QString digest =
                QString::fromLatin1(QCryptographicHash::hash(row.body, QCryptographicHash::Sha256).toHex());
            // The digest outlives the outbox row, so a change taken over and since resolved here
            // is not queued again.
            if (const std::optional<QString> known = readMeta(key, tx)) {
                if (*known == digest)
                    continue;  // taken over before
                failCollision();
            }
            // The same id with the same body passes; the insert below then adds no row and counts
            // 0.
            if (SqliteQuery query = tx.query("SELECT body FROM outbox WHERE mutationId = ?", row.mutationId);
                query.next() && query.blob(0) != row.body)
                failCollision();
            taken += tx.run("INSERT INTO outbox (mutationId, itemId, body, base) VALUES (?, ?, ?, ?)"
                            " ON CONFLICT(mutationId) DO NOTHING",
                            row.mutationId, row.itemId, row.body, row.base);
            tx.run("INSERT INTO meta (key, value) VALUES (?, ?)", key, digest);
        }
        return taken;
    });

    // Also clears rows skipped above as taken before. Matching the body too spares a row whose
    // content is no longer what was read.
    source.database_->write([&](SqliteTransaction& tx) {
        for (const OutboxRow& row : rows)
            tx.run("DELETE FROM outbox WHERE mutationId = ? AND body = ?", row.mutationId, row.body);
    });
    return count;
}
