/*
 * Turns chat records into JSON rows of the local store and back. Lists and conversations have
 * store calls of their own, with a head row that must decode and further rows that may be skipped
 * one by one. Unsent work and read marks are kept as text under one key per thread; arrays of
 * entries are read, changed and written back at each save or removal. Store calls run through
 * guarded(), which turns an exception into a fallback value, so callers cannot tell a failed read
 * from a missing row.
 */
#include "DozudOru/talk/TalkCache.h"

#include "api/client/Json.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonArray>
#include <QtCore/QLoggingCategory>

namespace talk_cache {

Q_LOGGING_CATEGORY(cacheLog, "app.zazor.client.talk.cache")

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

// The key is the prefix and the thread id, so thread "t1" has its outbox under "talk.outbox.t1".
// Rows already stored are found by this text: a changed prefix would leave them behind unread. The
// same goes for the key functions below.
QString outboxKey(const QString& threadId)
{
    return QStringLiteral("talk.outbox.") + threadId;
}

QString readsKey(const QString& threadId)
{
    return QStringLiteral("talk.reads.") + threadId;
}

QString readThroughKey(const QString& threadId)
{
    return QStringLiteral("talk.read-through.") + threadId;
}

QString unsentKey(TalkCache::Unsent kind, const QString& threadId)
{
    // Every kind but notes falls into the "talk.sends." row, so a new kind needs a branch of its
    // own here.
    return (kind == TalkCache::Unsent::notes ? QStringLiteral("talk.notes.") : QStringLiteral("talk.sends.")) + threadId;
}

// Runs a store call; a failure is logged and gives `fallback`.
template <class F, class R = std::invoke_result_t<F>> R guarded(const char* what, F call, R fallback = R())
{
    // The fallback is a parameter of the call's own result type, which cannot be void. That is why
    // the callers that only write or delete return true from their lambdas. For a call that gives
    // an optional, the default fallback is an empty one, the same as no row.
    try {
        return call();
    } catch (const std::exception& failure) {
        qCWarning(cacheLog) << what << failure.what();
        return fallback;
    }
}

template <class Record> std::optional<Record> decoded(const QByteArray& payload, const char* what)
{
    try {
        // Text that is not JSON and JSON that does not fit the record end the same way, as long as
        // the failure is thrown as a std::exception: logged, and no record.
        return Record::fromJson(JsonReader::parse(payload));
    } catch (const std::exception& failure) {
        qCWarning(cacheLog) << "skipped an unreadable cached" << what << failure.what();
        return std::nullopt;
    }
}

template <class Record> QList<Record> decodedRows(const QList<QByteArray>& payloads, const char* what)
{
    QList<Record> records;
    records.reserve(payloads.size());
    for (const QByteArray& payload : payloads) {
        // The order of the rows is kept, but the result can be shorter than the input: 50 payloads
        // with one unreadable give 49 records.
        if (std::optional<Record> record = decoded<Record>(payload, what))
            records.append(std::move(*record));
    }
    return records;
}

std::optional<QString> metaText(LocalStore& store, const QString& key)
{
    return guarded("chat cache row not read:", [&] { return store.meta(key); });
}

void setMetaText(LocalStore& store, const QString& key, const std::optional<QString>& text)
{
    guarded("chat cache row not written:", [&] {
        // An empty optional removes the row. Failures are logged and not reported, so a caller
        // cannot know whether the text was stored.
        store.setMeta(key, text);
        return true;
    });
}

// The JSON array stored under `key`; empty when missing. A row that is no
// array is set aside under its own key before anything overwrites it.
QJsonArray storedArray(LocalStore& store, const QString& key)
{
    const std::optional<QString> text = metaText(store, key);
    if (!text)
        return {};
    // When parsing fails the value is null, which is no array, so broken text and valid JSON of
    // another type take the same path below.
    const QJsonValue value = guarded("chat cache row not read:", [&] { return JsonReader::parse(text->toUtf8()); });
    if (value.isArray())
        return value.toArray();
    qCWarning(cacheLog) << "set aside an unreadable row of unsent chat work:" << key;
    setMetaText(store, key + QStringLiteral(".unreadable-row"), text);
    setMetaText(store, key, std::nullopt);
    return {};
}

void writeArray(LocalStore& store, const QString& key, const QJsonArray& entries)
{
    // An empty array deletes the row instead of storing "[]", so a thread whose last entry was
    // removed leaves no row under this key.
    setMetaText(store, key,
                entries.isEmpty() ? std::nullopt
                                  : std::optional<QString>(QString::fromUtf8(JsonWriter::serialize(QJsonValue(entries)))));
}

// Replaces the stored entry whose `idField` matches, else appends: the
// row is read again at every write, so entries written by another screen
// since stay as they are.
void saveEntry(LocalStore& store, const QString& key, const QString& idField, const QJsonObject& entry)
{
    QJsonArray entries = storedArray(store, key);
    const QJsonValue id = entry.value(idField);
    bool replaced = false;
    // A match is replaced where it stands, which keeps the sending order: saving B again in A, B,
    // C gives A, B, C with the new B. The entry must carry its id field, as a missing id equals
    // the missing id of another entry.
    for (qsizetype i = 0; i < entries.size() && !replaced; ++i) {
        if (entries.at(i).toObject().value(idField) == id) {
            entries.replace(i, entry);
            replaced = true;
        }
    }
    if (!replaced)
        entries.append(entry);
    writeArray(store, key, entries);
}

void removeEntries(LocalStore& store, const QString& key, const QString& idField, const QSet<QString>& ids)
{
    const QJsonArray entries = storedArray(store, key);
    QJsonArray kept;
    for (const QJsonValue& entry : entries) {
        const QJsonValue id = entry.toObject().value(idField);
        // An entry without a text id cannot be named by the caller, so it is kept.
        if (!id.isString() || !ids.contains(id.toString()))
            kept.append(entry);
    }
    // The row is written again only if something was removed; ids that match nothing cost a read
    // and no write.
    if (kept.size() != entries.size())
        writeArray(store, key, kept);
}

}  // namespace talk_cache

namespace TalkCache {

using namespace talk_cache;

bool isFresh(const QDateTime& savedAt, const QDateTime& now)
{
    // The limit itself is too old: a copy of 86399 seconds is fresh, one of 86400 is not. list()
    // and history() do not check this; they hand out savedAt for the caller to test.
    return savedAt.secsTo(now) < freshSeconds;
}

void saveList(LocalStore& store, const ListHistory& list)
{
    QList<QByteArray> threads;
    threads.reserve(list.threads.size());
    for (const TalkThread& thread : list.threads)
        threads.append(JsonWriter::serialize(thread));
    guarded("chat list not cached:", [&] {
        store.saveTalkList(list.savedAt, JsonWriter::serialize(list.config), threads);
        return true;
    });
}

std::optional<ListHistory> list(LocalStore& store)
{
    const auto rows = guarded("cached chat list not read:", [&] { return store.talkList(); });
    if (!rows)
        return std::nullopt;
    std::optional<TalkConfig> config = decoded<TalkConfig>(rows->head, "chat configuration");
    // Without its configuration the list is given up as a whole, while an unreadable thread costs
    // just that thread.
    if (!config)
        return std::nullopt;
    return ListHistory{rows->savedAt, std::move(*config), decodedRows<TalkThread>(rows->rows, "chat thread")};
}

void deleteList(LocalStore& store)
{
    guarded("cached chat list not deleted:", [&] {
        store.deleteTalkList();
        return true;
    });
}

void saveHistory(LocalStore& store, const QString& threadId, const History& history)
{
    QList<std::pair<qint64, QByteArray>> messages;
    messages.reserve(history.messages.size());
    // The sequence number travels beside the encoded message, so the store gets it without
    // decoding the payload.
    for (const TalkMessage& message : history.messages)
        messages.append({message.seq, JsonWriter::serialize(message)});
    guarded("conversation not cached:", [&] {
        store.saveTalkHistory(threadId, history.savedAt, JsonWriter::serialize(history.thread), messages);
        return true;
    });
}

std::optional<History> history(LocalStore& store, const QString& threadId, int limit)
{
    const auto rows = guarded("cached conversation not read:", [&] { return store.talkHistory(threadId, limit); });
    if (!rows)
        return std::nullopt;
    std::optional<TalkThread> thread = decoded<TalkThread>(rows->head, "chat thread");
    if (!thread)
        return std::nullopt;
    // The limit counts stored rows, before unreadable ones are skipped. With a limit of 50 and two
    // bad rows at most 48 messages come back, so a short result does not prove that nothing older
    // is cached.
    return History{rows->savedAt, std::move(*thread), decodedRows<TalkMessage>(rows->rows, "message")};
}

QList<TalkMessage> messages(LocalStore& store, const QString& threadId, std::optional<qint64> before, int limit)
{
    // A failed read gives an empty list, just as when no older message is cached.
    return decodedRows<TalkMessage>(
        guarded("cached messages not read:", [&] { return store.talkMessages(threadId, before, limit); }),
        "message");
}

void saveOutboxEntry(LocalStore& store, const QString& threadId, const SendTalkMessageBody& body)
{
    // The client id identifies the message here: saving a body with the same one replaces the
    // entry, and removeOutboxEntries() finds it by the same field.
    saveEntry(store, outboxKey(threadId), QStringLiteral("clientId"), JsonWriter::encode(body).toObject());
}

void removeOutboxEntries(LocalStore& store, const QString& threadId, const QSet<QString>& clientIds)
{
    removeEntries(store, outboxKey(threadId), QStringLiteral("clientId"), clientIds);
}

QList<SendTalkMessageBody> outbox(LocalStore& store, const QString& threadId)
{
    const std::optional<QString> text = metaText(store, outboxKey(threadId));
    if (!text)
        return {};
    QList<SendTalkMessageBody> bodies;
    const QJsonValue value = guarded("unsent messages not read:",
                                     [&] { return JsonReader::parse(text->toUtf8()); });
    QJsonArray unreadable;
    // A row that is no array gives no entries here and is left as it is; storedArray() sets it
    // aside at the next save or removal. Each entry is decoded on its own, so one bad message does
    // not hold back the others.
    for (const QJsonValue& entry : value.toArray()) {
        try {
            bodies.append(SendTalkMessageBody::fromJson(entry));
        } catch (const std::exception& failure) {
            qCWarning(cacheLog) << "set aside an unreadable unsent message" << failure.what();
            unreadable.append(entry);
        }
    }
    // The next save rewrites the row: what could not be read is kept
    // under its own key, never lost with the rewrite.
    if (!unreadable.isEmpty()) {
        const QString asideKey = outboxKey(threadId) + QStringLiteral(".unreadable");
        // New entries are added to those set aside earlier, which would otherwise be overwritten.
        QJsonArray aside = JsonReader::parse(metaText(store, asideKey).value_or(QStringLiteral("[]")).toUtf8()).toArray();
        for (const QJsonValue& entry : unreadable)
            aside.append(entry);
        setMetaText(store, asideKey, QString::fromUtf8(JsonWriter::serialize(QJsonValue(aside))));
        // The row is rewritten with the readable messages, or each later read would set the same
        // entries aside again. Of three messages with the second unreadable, the row keeps the
        // first and third and the second moves to the aside key.
        setMetaText(store, outboxKey(threadId), QString::fromUtf8(JsonWriter::serialize(bodies)));
    }
    return bodies;
}

void saveUnsent(LocalStore& store, Unsent kind, const QString& threadId, const QJsonObject& entry)
{
    // The entry needs a text "id": without one, unsent() leaves it out and removeUnsent() cannot
    // find it.
    saveEntry(store, unsentKey(kind, threadId), QStringLiteral("id"), entry);
}

void removeUnsent(LocalStore& store, Unsent kind, const QString& threadId, const QString& id)
{
    removeEntries(store, unsentKey(kind, threadId), QStringLiteral("id"), {id});
}

QList<QJsonObject> unsent(LocalStore& store, Unsent kind, const QString& threadId)
{
    QList<QJsonObject> entries;
    // Reading goes through storedArray(), so it can change the store: a row that is no array is
    // moved aside here as well. Entries dropped by the test below stay in the row.
    for (const QJsonValue& entry : storedArray(store, unsentKey(kind, threadId))) {
        if (entry.isObject() && entry.toObject().value(QStringLiteral("id")).isString())
            entries.append(entry.toObject());
    }
    return entries;
}

// The given set replaces the stored one, with no merge as for the outbox, so the caller passes all
// the numbers still waiting.
void saveReads(LocalStore& store, const QString& threadId, const QSet<qint64>& reads)
{
    QJsonArray numbers;
    for (qint64 seq : reads)
        numbers.append(seq);
    setMetaText(store, readsKey(threadId), QString::fromUtf8(JsonWriter::serialize(QJsonValue(numbers))));
}

QSet<qint64> reads(LocalStore& store, const QString& threadId)
{
    const std::optional<QString> text = metaText(store, readsKey(threadId));
    QSet<qint64> numbers;
    if (!text)
        return numbers;
    const QJsonValue value = guarded("read marks not read:", [&] { return JsonReader::parse(text->toUtf8()); });
    for (const QJsonValue& entry : value.toArray()) {
        // isDouble() is true for any JSON number, whole ones included; entries of other types are
        // ignored.
        if (entry.isDouble())
            numbers.insert(entry.toInteger());
    }
    return numbers;
}

void saveReadThrough(LocalStore& store, const QString& threadId, std::optional<qint64> seq)
{
    setMetaText(store, readThroughKey(threadId), seq ? std::optional<QString>(QString::number(*seq)) : std::nullopt);
}

std::optional<qint64> readThrough(LocalStore& store, const QString& threadId)
{
    const std::optional<QString> text = metaText(store, readThroughKey(threadId));
    bool ok = false;
    const qint64 seq = text ? text->toLongLong(&ok) : 0;
    // The flag tells a stored 0 from no number: "0" gives 0, while a missing row or text such as
    // "12a" gives none.
    return ok ? std::optional<qint64>(seq) : std::nullopt;
}

// Each deletion is guarded by itself, so a failure in one does not stop the next. A new kind of
// row kept per thread has to be deleted here too, or it outlives the thread.
void forgetThread(LocalStore& store, const QString& threadId)
{
    guarded("cached conversation not deleted:", [&] {
        store.deleteTalkHistory(threadId);
        return true;
    });
    setMetaText(store, outboxKey(threadId), std::nullopt);
    setMetaText(store, unsentKey(TalkCache::Unsent::notes, threadId), std::nullopt);
    setMetaText(store, unsentKey(TalkCache::Unsent::sends, threadId), std::nullopt);
    setMetaText(store, readsKey(threadId), std::nullopt);
    setMetaText(store, readThroughKey(threadId), std::nullopt);
}

}  // namespace TalkCache
