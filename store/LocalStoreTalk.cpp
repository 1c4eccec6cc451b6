/*
 * Stores one talk list and a message history per thread as payloads it does not interpret, each
 * with the time it was saved. A save replaces the earlier copy in a single write. A head row marks
 * that something was saved, so readers can tell a missing copy from an empty one, and older
 * messages are paged by seq.
 */
#include "store/LocalStore.h"

#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QTimeZone>

#include <algorithm>

namespace local_store_talk {

// Keeps milliseconds as the fraction: 1500 ms becomes 1.5.
double secondsOf(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

// Rounds because most decimal fractions have no exact double, and cutting off could lose a
// millisecond. The result is in UTC, whatever zone the saved time had.
QDateTime timeOf(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(qRound64(seconds * 1000.0), QTimeZone::utc());
}

// The newest `limit` messages (below `before` when given), oldest first.
QList<QByteArray> messagesOf(const QString& threadId, std::optional<qint64> before, int limit, SqliteTransaction& tx)
{
    QList<QByteArray> rows;
    // Descending order makes LIMIT keep the newest rows. With seq 1 to 5, before 4 and limit 2, it
    // reads 3 and 2, which the reverse turns into 2, 3. The bound is exclusive, so the lowest seq
    // in hand fetches the page before it without a repeat.
    SqliteQuery query = before ? tx.query("SELECT payload FROM talk_message WHERE threadId = ? AND seq < ?"
                                          " ORDER BY seq DESC LIMIT ?",
                                          threadId, *before, limit)
                               : tx.query("SELECT payload FROM talk_message WHERE threadId = ?"
                                          " ORDER BY seq DESC LIMIT ?",
                                          threadId, limit);
    while (query.next())
        rows.append(query.blob(0));
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace local_store_talk

void LocalStore::saveTalkList(const QDateTime& savedAt, const QByteArray& config, const QList<QByteArray>& threads)
{
    database_->write([&](SqliteTransaction& tx) {
        // The fixed id 1 keeps this table to a single list, updated in place.
        tx.run("INSERT INTO talk_list (id, savedAt, config) VALUES (1, ?, ?)"
               " ON CONFLICT(id) DO UPDATE SET savedAt = excluded.savedAt, config = excluded.config",
               local_store_talk::secondsOf(savedAt), config);
        // Without this, a list shrinking from five threads to three would still have its old
        // positions 3 and 4.
        tx.run("DELETE FROM talk_list_thread");
        for (qsizetype i = 0; i < threads.size(); ++i)
            tx.run("INSERT INTO talk_list_thread (position, payload) VALUES (?, ?)", qint64(i), threads[i]);
    });
}

std::optional<LocalStore::TalkRows> LocalStore::talkList()
{
    return database_->read([](SqliteTransaction& tx) -> std::optional<TalkRows> {
        SqliteQuery head = tx.query("SELECT savedAt, config FROM talk_list WHERE id = 1");
        // No head row means no list was saved; a saved list without threads returns with empty
        // rows.
        if (!head.next())
            return std::nullopt;
        TalkRows list{local_store_talk::timeOf(head.real(0)), head.blob(1), {}};
        for (SqliteQuery rows = tx.query("SELECT payload FROM talk_list_thread ORDER BY position"); rows.next();)
            list.rows.append(rows.blob(0));
        return list;
    });
}

void LocalStore::deleteTalkList()
{
    // Both tables go in one write, so no thread rows are left without their head.
    database_->write([](SqliteTransaction& tx) {
        tx.run("DELETE FROM talk_list");
        tx.run("DELETE FROM talk_list_thread");
    });
}

void LocalStore::saveTalkHistory(const QString& threadId, const QDateTime& savedAt, const QByteArray& thread,
                                 const QList<std::pair<qint64, QByteArray>>& messages)
{
    database_->write([&](SqliteTransaction& tx) {
        tx.run("INSERT INTO talk_history (threadId, savedAt, thread) VALUES (?, ?, ?)"
               " ON CONFLICT(threadId) DO UPDATE SET savedAt = excluded.savedAt, thread = excluded.thread",
               threadId, local_store_talk::secondsOf(savedAt), thread);
        // The given messages become the thread's whole history: older pages stored before are
        // dropped unless they are passed in again.
        tx.run("DELETE FROM talk_message WHERE threadId = ?", threadId);
        for (const auto& [seq, payload] : messages)
            tx.run("INSERT OR REPLACE INTO talk_message (threadId, seq, payload) VALUES (?, ?, ?)", threadId, seq,
                   payload);
    });
}

// Head and messages come from one read, so they belong to the same save. The limit applies to the
// messages only, and the newest are kept.
std::optional<LocalStore::TalkRows> LocalStore::talkHistory(const QString& threadId, int limit)
{
    return database_->read([&](SqliteTransaction& tx) -> std::optional<TalkRows> {
        SqliteQuery head = tx.query("SELECT savedAt, thread FROM talk_history WHERE threadId = ?", threadId);
        if (!head.next())
            return std::nullopt;
        return TalkRows{local_store_talk::timeOf(head.real(0)), head.blob(1),
                        local_store_talk::messagesOf(threadId, std::nullopt, limit, tx)};
    });
}

// Does not look at the head row, so an empty list can mean an unsaved thread as well as no older
// messages.
QList<QByteArray> LocalStore::talkMessages(const QString& threadId, std::optional<qint64> before, int limit)
{
    return database_->read(
        [&](SqliteTransaction& tx) { return local_store_talk::messagesOf(threadId, before, limit, tx); });
}

void LocalStore::deleteTalkHistory(const QString& threadId)
{
    database_->write([&](SqliteTransaction& tx) {
        tx.run("DELETE FROM talk_history WHERE threadId = ?", threadId);
        tx.run("DELETE FROM talk_message WHERE threadId = ?", threadId);
    });
}
