/*
 * Keeps small keyed values in the meta table and fetched calendar pages in a bounded cache. Guest
 * transfer state lives in meta too: claimLocalTransfer() names the owning account, and
 * recordLocalTransferAck() then accepts entries for that account alone, so a claim has to come
 * first.
 */
#include "store/LocalStore.h"

#include "api/client/APIError.h"
#include "l10n/generated/Guest.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QTimeZone>

namespace local_store_meta {

// The calendar cache keeps this many pages, the latest fetched.
constexpr int calendarPages = 24;

// Takes the caller's transaction, so claimLocalTransfer() can check for acks in the same write
// that changes the owner.
bool hasTransferAcks(SqliteTransaction& tx)
{
    SqliteQuery query = tx.query("SELECT EXISTS(SELECT 1 FROM meta WHERE key LIKE 'localTransferAck.%')");
    query.next();
    return query.integer(0) != 0;
}

}  // namespace local_store_meta

std::optional<QString> LocalStore::meta(const QString& key)
{
    return database_->read([&](SqliteTransaction& tx) { return readMeta(key, tx); });
}

void LocalStore::setMeta(const QString& key, const std::optional<QString>& value)
{
    database_->write([&](SqliteTransaction& tx) {
        // No value removes the row; an empty string still counts as a value.
        if (value)
            writeMeta(key, *value, tx);
        else
            tx.run("DELETE FROM meta WHERE key = ?", key);
    });
}

bool LocalStore::hasLocalTransferAcks()
{
    return database_->read([](SqliteTransaction& tx) { return local_store_meta::hasTransferAcks(tx); });
}

// Always throws, so callers need no return after it and their later writes are not reached.
void LocalStore::failTransferMismatch()
{
    throw ZazorClient::APIError(409, QStringLiteral("local_transfer_account_mismatch"), L10n::Guest::importMismatch());
}

void LocalStore::claimLocalTransfer(const QString& accountId)
{
    database_->write([&](SqliteTransaction& tx) {
        const std::optional<QString> owner = readMeta(QStringLiteral("localTransferOwner"), tx);
        // With acks stored under account A, a claim by B fails, while A may claim again. Without
        // acks, B takes over.
        if (owner && *owner != accountId && local_store_meta::hasTransferAcks(tx))
            failTransferMismatch();
        writeMeta(QStringLiteral("localTransferOwner"), accountId, tx);
        tx.run("DELETE FROM meta WHERE key = 'localTransferComplete'");
    });
}

void LocalStore::recordLocalTransferAck(const QString& accountId, const QString& key, const QString& value)
{
    database_->write([&](SqliteTransaction& tx) {
        const std::optional<QString> owner = readMeta(QStringLiteral("localTransferOwner"), tx);
        // A missing owner also differs from any account, so an ack before the first claim is
        // refused.
        if (owner != accountId)
            failTransferMismatch();
        writeMeta(key, value, tx);
    });
}

void LocalStore::cacheCalendar(const QString& key, const QDateTime& fetchedAt, const QByteArray& page)
{
    database_->write([&](SqliteTransaction& tx) {
        tx.run("INSERT INTO calendar_cache (key, fetchedAt, payload) VALUES (?, ?, ?)"
               " ON CONFLICT(key) DO UPDATE SET fetchedAt = excluded.fetchedAt, payload = excluded.payload",
               key, double(fetchedAt.toMSecsSinceEpoch()) / 1000.0, page);
        // Runs after the insert, so the new page competes by fetchedAt too: one older than 24
        // others is dropped at once.
        tx.run("DELETE FROM calendar_cache WHERE key NOT IN"
               " (SELECT key FROM calendar_cache ORDER BY fetchedAt DESC LIMIT ?)",
               local_store_meta::calendarPages);
    });
}

std::optional<LocalStore::CalendarPage> LocalStore::cachedCalendar(const QString& key)
{
    return database_->read([&](SqliteTransaction& tx) -> std::optional<CalendarPage> {
        SqliteQuery query = tx.query("SELECT payload, fetchedAt FROM calendar_cache WHERE key = ?", key);
        if (!query.next())
            return std::nullopt;
        // Stored as fractional seconds: 1500 ms is kept as 1.5 and read back as 1500. Rounding
        // keeps a floating-point error from losing a millisecond.
        const qint64 ms = qRound64(query.real(1) * 1000.0);
        return CalendarPage{query.blob(0), QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())};
    });
}
