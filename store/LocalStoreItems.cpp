#include "store/LocalStore.h"


#include "api/client/Json.h"
#include "api/records/ItemDraft.h"
#include "platform/async/WorkerThreads.h"
#include "store/DecodedItems.h"
#include "store/ItemColumns.h"
#include "store/StoreChangeCounter.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <algorithm>
#include <functional>
#include <memory>

namespace local_store_items {

// The ids a list's items share (their island, creator, assignee): one text
// per value for the whole list rather than one per item.
class SharedTexts {
public:
    void share(QString& text)
    {
        if (text.isEmpty())
            return;
        const auto found = texts_.constFind(text);
        if (found == texts_.cend())
            texts_.insert(text);
        else
            text = *found;
    }
    void share(std::optional<QString>& text)
    {
        if (text)
            share(*text);
    }
    void share(Item& item)
    {
        share(item.spaceId);
        share(item.createdBy);
        share(item.assigneeId);
        share(item.completedBy);
        share(item.goalId);
        share(item.personId);
    }

private:
    QSet<QString> texts_;
};

// Rows of (id, payload); with `decoded` rows decoded lately are taken from
// there (DecodedItems).
QList<Item> decodeAll(SqliteQuery& rows, DecodedItems* decoded, LocalStore::ItemsPage* page = nullptr)
{
    QList<Item> result;
    SharedTexts shared;
    while (rows.next()) {
        result.append(decoded ? decoded->take(rows.text(0), rows.blob(1)) : StorePayload::decodeItem(rows.blob(1)));
        shared.share(result.last());
    }
    if (page) {
        page->read = result.size();
        page->lastId = result.isEmpty() ? QString() : result.last().id;
    }
    // An item is more than a kilobyte: the room the list grew into would
    // stay with whoever keeps it.
    result.squeeze();
    return result;
}

// Rows of (id, payload) as read, to be decoded elsewhere: a page read on a
// worker and decoded on the window's thread, which then waits on no disk.
struct StoredRows {
    QStringList ids;
    QList<QByteArray> payloads;
};

StoredRows storedRows(SqliteQuery& rows, LocalStore::ItemsPage* page = nullptr)
{
    StoredRows stored;
    while (rows.next()) {
        stored.ids.append(rows.text(0));
        stored.payloads.append(rows.blob(1));
    }
    if (page) {
        page->read = stored.ids.size();
        page->lastId = stored.ids.isEmpty() ? QString() : stored.ids.last();
    }
    return stored;
}

// Rows read in a snapshot begun once `decoded` was at `generation`.
QList<Item> decodeStored(const StoredRows& stored, DecodedItems& decoded, quint64 generation)
{
    QList<Item> result;
    result.reserve(stored.ids.size());
    SharedTexts shared;
    for (qsizetype i = 0; i < stored.ids.size(); ++i) {
        result.append(decoded.takeRead(stored.ids.at(i), stored.payloads.at(i), generation));
        shared.share(result.last());
    }
    return result;
}

// Work for StoreChangeCounter::aside(): `read` on `reader`, its rows into
// `into`, which stays empty when the read fails (the window's connection
// reads them then).
template <class Read>
std::function<void()> rowsAside(std::shared_ptr<SqliteDatabase> reader,
                                std::shared_ptr<std::optional<StoredRows>> into, Read read)
{
    return [reader = std::move(reader), into = std::move(into), read = std::move(read)] {
        try {
            *into = reader->read([&](SqliteTransaction& tx) { return read(tx); });
        } catch (const std::exception&) {
        }
    };
}

QStringList itemIdsOfSpace(const QString& spaceId, SqliteTransaction& tx)
{
    QStringList ids;
    for (SqliteQuery rows = tx.query("SELECT id FROM item WHERE spaceId = ?", spaceId); rows.next();)
        ids.append(rows.text(0));
    return ids;
}

// Points the guest's completion records of the moved items at their new space.
void moveCompletions(const QList<Item>& moved, SqliteTransaction& tx)
{
    QString stored;
    {
        SqliteQuery query = tx.query("SELECT value FROM meta WHERE key = 'localCompletions'");
        if (!query.next())
            return;
        stored = query.text(0);
    }
    const QJsonValue parsed = JsonReader::parse(stored.toUtf8());
    if (!parsed.isArray())
        throw LocalStore::Error(LocalStore::Error::Kind::invalidValue, QStringLiteral("localCompletions"));
    QJsonArray records = parsed.toArray();
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records.at(i).isObject())
            throw LocalStore::Error(LocalStore::Error::Kind::invalidValue, QStringLiteral("localCompletions"));
        QJsonObject record = records.at(i).toObject();
        const QJsonValue itemId = record.value(QLatin1String("itemId"));
        if (!itemId.isString())
            continue;
        const auto item = std::find_if(moved.begin(), moved.end(),
                                       [&](const Item& candidate) { return candidate.id == itemId.toString(); });
        if (item == moved.end())
            continue;
        record.insert(QLatin1String("spaceId"), item->spaceId);
        records.replace(i, record);
    }
    tx.run("UPDATE meta SET value = ? WHERE key = 'localCompletions'",
           QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)));
}

// Past this many changed rows a list is read again whole rather than row
// by row.
constexpr qsizetype mostMerged = 256;

// From this many rows an observed list's long steps (ordering a day's ids,
// merging changes into the list) run on a worker.
constexpr qsizetype asideFrom = 3000;

// An observed list's first read decodes a page of rows in each turn of the
// event loop: the first of this many, each later one sized from how long the
// one before took, so that a turn stays short however fast the machine and
// however large the rows.
constexpr qint64 firstReadPage = 250;
constexpr qint64 fewestPaged = 50;
constexpr qint64 mostPaged = 2000;
constexpr qint64 pageTurnNs = 3'000'000;

qint64 nextPageRows(qint64 rows, qint64 elapsedNs)
{
    if (elapsedNs <= 0)
        return mostPaged;
    return std::clamp(rows * pageTurnNs / elapsedNs, fewestPaged, mostPaged);
}

bool within(const std::optional<QDateTime>& at, const std::pair<qint64, qint64>& window)
{
    return at && at->toMSecsSinceEpoch() >= window.first && at->toMSecsSinceEpoch() <= window.second;
}

// What Filter::day takes, as its read selects it by the item's columns
// (ItemColumns: an item is movable without a repeat rule, a start time and
// a schedule).
bool onDay(const Item& item, const std::pair<qint64, qint64>& window)
{
    if (item.recurrence || within(item.dueAt, window) || within(item.completedAt, window))
        return true;
    return (item.startAt || item.schedule) && item.dueAt && item.dueAt->toMSecsSinceEpoch() >= window.first;
}

bool descendingId(const Item& item, const QString& id)
{
    return item.id > id;
}

// Puts the changed rows into `items` (in descending id order): the stored
// ones the filter takes replace or join theirs, the others leave.
void merge(QList<Item>& items, const QSet<QString>& changed, const QList<Item>& stored,
           const LocalStore::Filter& filter)
{
    QHash<QString, const Item*> found;
    for (const Item& item : stored)
        found.insert(item.id, &item);
    for (const QString& id : changed) {
        const auto at = std::lower_bound(items.begin(), items.end(), id, descendingId);
        const bool present = at != items.end() && at->id == id;
        const Item* now = found.value(id);
        if (now && filter.matches(*now)) {
            if (present)
                *at = *now;
            else
                items.insert(at, *now);
        } else if (present) {
            items.erase(at);
        }
    }
}

// The rows of `condition` (its values bound first) in descending id order,
// as much of them as `page` asks.
// `take` is given the query's rows.
template <class Take, class... Values>
auto readRows(SqliteTransaction& tx, LocalStore::ItemsPage* page, const Take& take, const char* condition,
              const Values&... values)
{
    QByteArray sql = QByteArray("SELECT id, payload FROM item WHERE ") + condition;
    if (!page) {
        sql += " ORDER BY id DESC";
        SqliteQuery rows = tx.query(sql.constData(), values...);
        return take(rows);
    }
    // Numbered after the condition's own values.
    const QByteArray next = QByteArray::number(qsizetype(sizeof...(Values)) + 1);
    const QByteArray after = QByteArray::number(qsizetype(sizeof...(Values)) + 2);
    if (page->below)
        sql += " AND id < ?" + next;
    sql += " ORDER BY id DESC LIMIT ?" + after;
    SqliteQuery rows = tx.query(sql.constData(), values..., page->below.value_or(QString()), page->rows);
    return take(rows);
}

// The rows `filter` selects, given to `take` (the assignee of an open
// filter is left to the caller).
template <class Take>
auto selectRows(const LocalStore::Filter& filter, SqliteTransaction& tx, LocalStore::ItemsPage* page, const Take& take)
{
    using Kind = LocalStore::Filter::Kind;
    switch (filter.kind()) {
    case Kind::space:
        return readRows(tx, page, take, "spaceId = ?", *filter.argument());
    case Kind::open:
        // Rows past the limit are left undecoded.
        return readRows(tx, page, take, "status = 'open'");
    case Kind::day: {
        // Each part is a range of its own index: due times, completion
        // times, and the repeating items.
        const auto [from, to] = *filter.window();
        return readRows(tx, page, take,
                        "id IN (SELECT id FROM item WHERE dueAt BETWEEN ?1 AND ?2"
                        " UNION SELECT id FROM item WHERE dueAt >= ?1 AND movable = 0"
                        " UNION SELECT id FROM item WHERE completedAt BETWEEN ?1 AND ?2"
                        " UNION SELECT id FROM item WHERE repeats = 1)",
                        from, to);
    }
    case Kind::all:
        break;
    }
    return readRows(tx, page, take, "1");
}

// An open filter's assignee.
void keepAssigned(const LocalStore::Filter& filter, QList<Item>& items)
{
    using Kind = LocalStore::Filter::Kind;
    if (filter.kind() != Kind::open)
        return;
    if (const std::optional<QString>& assignee = filter.argument()) {
        items.removeIf([&](const Item& item) { return !item.isAssigned(*assignee); });
        items.squeeze();
    }
}

// `ids` as LocalStore::idArray() gives them.
SqliteQuery rowsByIds(SqliteTransaction& tx, const QString& ids)
{
    return tx.query("SELECT id, payload FROM item WHERE id IN (SELECT value FROM json_each(?)) ORDER BY id DESC", ids);
}

// The ids of the day's rows (those Filter::day reads), unordered and some
// twice: each part from its own index without the rows, so that a long day
// is not sorted and merged in the database at every page of its rows.
QStringList dayItemIds(SqliteTransaction& tx, const std::pair<qint64, qint64>& window)
{
    QStringList ids;
    for (SqliteQuery rows = tx.query("SELECT id FROM item WHERE dueAt BETWEEN ?1 AND ?2"
                                     " UNION ALL SELECT id FROM item WHERE dueAt >= ?1 AND movable = 0"
                                     " UNION ALL SELECT id FROM item WHERE completedAt BETWEEN ?1 AND ?2"
                                     " UNION ALL SELECT id FROM item WHERE repeats = 1",
                                     window.first, window.second);
         rows.next();)
        ids.append(rows.text(0));
    return ids;
}

// Whether the store holds at least `rows` items, stepping no further.
bool holdsAtLeast(SqliteTransaction& tx, qint64 rows)
{
    return tx.query("SELECT 1 FROM item LIMIT 1 OFFSET ?", rows - 1).next();
}

// Descending, each id once.
void orderDayItemIds(QStringList& ids)
{
    std::sort(ids.begin(), ids.end(), std::greater<>());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace local_store_items

using namespace local_store_items;

void LocalStore::upsertItemRow(const Item& item, SqliteTransaction& tx)
{
    const ItemColumns row = ItemColumns::of(item);
    const int changed = tx.run(
        "INSERT INTO item (id, spaceId, status, assigneeId, version, payload,"
        " dueAt, completedAt, createdAt, undated, movable, repeats, audience, remindAt, important, assigned, area)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
        "ON CONFLICT(id) DO UPDATE SET\n"
        "  spaceId = excluded.spaceId, status = excluded.status, assigneeId = excluded.assigneeId,\n"
        "  version = excluded.version, payload = excluded.payload, dueAt = excluded.dueAt,\n"
        "  completedAt = excluded.completedAt, createdAt = excluded.createdAt, undated = excluded.undated,\n"
        "  movable = excluded.movable, repeats = excluded.repeats, audience = excluded.audience,\n"
        "  remindAt = excluded.remindAt, important = excluded.important, assigned = excluded.assigned,\n"
        "  area = excluded.area\n"
        "WHERE excluded.version >= item.version",
        row.id, row.spaceId, row.status, row.assigneeId, row.version, row.payload, row.dueAt, row.completedAt,
        row.createdAt, row.undated, row.movable, row.repeats, row.audience, row.remindAt, row.important, row.assigned,
        row.area);
    if (changed > 0)
        indexItem(item, tx);
}

QList<Item> LocalStore::fetchItems(const Filter& filter, SqliteTransaction& tx, DecodedItems* decoded, ItemsPage* page)
{
    QList<Item> items = selectRows(filter, tx, page, [&](SqliteQuery& rows) { return decodeAll(rows, decoded, page); });
    keepAssigned(filter, items);
    return items;
}

void LocalStore::rebaseFirstPending(const Item& server, SqliteTransaction& tx)
{
    qint64 seq = 0;
    qint64 baseVersion = 0;
    {
        SqliteQuery first = tx.query("SELECT seq, base FROM outbox WHERE itemId = ? ORDER BY seq LIMIT 1", server.id);
        if (!first.next())
            return;
        seq = first.integer(0);
        if (!first.isNull(1))
            baseVersion = StorePayload::decodeItem(first.blob(1)).version;
    }
    if (server.version < baseVersion)
        return;  // the queued change already rests on a newer copy
    tx.run("UPDATE outbox SET base = ? WHERE seq = ?", StorePayload::encode(server), seq);

    QByteArray localPayload;
    {
        SqliteQuery local = tx.query("SELECT payload FROM item WHERE id = ?", server.id);
        if (!local.next() || local.isNull(0))
            return;
        localPayload = local.blob(0);
    }
    const Item local = StorePayload::decodeItem(localPayload);
    if (server.version < local.version)
        return;
    // The queued edits stay visible; only the attachments follow the service.
    const Item rebased = local.modified([&](ItemDraft& draft) { draft.attachments = server.attachments; });
    tx.run("UPDATE item SET payload = ? WHERE id = ?", StorePayload::encode(rebased), server.id);
}

bool LocalStore::Filter::matches(const Item& item) const
{
    switch (kind_) {
    case Kind::space:
        return item.spaceId == *argument_;
    case Kind::open:
        return item.status == ItemStatus::open && (!argument_ || item.isAssigned(*argument_));
    case Kind::day:
        return local_store_items::onDay(item, *window_);
    case Kind::all:
        break;
    }
    return true;
}

QList<Item> LocalStore::items(const Filter& filter)
{
    return database_->read([&](SqliteTransaction& tx) { return fetchItems(filter, tx, decoded_.get()); });
}

QCoro::AsyncGenerator<QList<Item>> LocalStore::observeItems(Filter filter)
{
    StoreChangeCounter changes(this, {QStringLiteral("item")});
    // The first list is read a page at a time, each in a turn of the event
    // loop of its own, so that a long one never holds the window up; what
    // changes meanwhile is merged in below, as every later change is.
    QList<Item> current;
    // A sequence whose consumer went is ended at the next commit, on the
    // window's thread: a long list it was the last to hold goes aside.
    const auto dropCurrent = qScopeGuard([&current] { WorkerThreads::dropAside(std::move(current)); });
    // A large store's pages are read beside the window, through a connection
    // of their own, and only decoded on the window's thread: a page the
    // system has put out of its memory is read from the disk, which can
    // take tens of milliseconds when others write to it.
    const bool large = path_ && database_->read([](SqliteTransaction& tx) { return holdsAtLeast(tx, asideFrom); });
    std::shared_ptr<SqliteDatabase> reader = large ? asideReader() : nullptr;
    QElapsedTimer took;
    if (filter.kind() == Filter::Kind::day) {
        // A busy day's tens of thousands of ids are read and sorted beside
        // the window too; what commits meanwhile is counted already, and
        // merged in below. A small store's day is read at once: the trip to
        // a worker would take longer.
        auto ids = std::make_shared<QStringList>();
        auto readAside = std::make_shared<bool>(false);
        if (reader) {
            std::function<void()> work = [reader, ids, readAside, window = *filter.window()] {
                try {
                    *ids = reader->read([&](SqliteTransaction& tx) { return dayItemIds(tx, window); });
                    orderDayItemIds(*ids);
                    *readAside = true;
                } catch (const std::exception&) {
                    // Read again below, on the window's connection.
                }
            };
            if (!co_await changes.aside(std::move(work)))
                co_return;
        }
        if (!*readAside) {
            reader = nullptr;
            *ids = database_->read([&](SqliteTransaction& tx) { return dayItemIds(tx, *filter.window()); });
            if (ids->size() < asideFrom) {
                orderDayItemIds(*ids);
            } else {
                std::function<void()> work = [ids] { orderDayItemIds(*ids); };
                if (!co_await changes.aside(std::move(work)))
                    co_return;
            }
        }
        for (qsizetype at = 0, rows = firstReadPage; at < ids->size(); at += rows) {
            if (at > 0) {
                rows = nextPageRows(rows, took.nsecsElapsed());
                if (!reader && !co_await changes.turn())
                    co_return;
            }
            const QStringList pageIds = ids->mid(at, rows);
            if (reader) {
                auto stored = std::make_shared<std::optional<StoredRows>>();
                const quint64 generation = decoded_->generation();
                const QString asked = idArray(pageIds);
                std::function<void()> work = rowsAside(reader, stored, [asked](SqliteTransaction& tx) {
                    SqliteQuery rows = rowsByIds(tx, asked);
                    return storedRows(rows);
                });
                // Decoded in a turn of its own, as every page is.
                if (!co_await changes.aside(std::move(work)) || !co_await changes.turn())
                    co_return;
                if (*stored) {
                    took.start();
                    current.append(decodeStored(**stored, *decoded_, generation));
                    continue;
                }
                reader = nullptr;
            }
            took.start();
            current.append(itemsByIds(pageIds));
        }
    } else {
        ItemsPage page;
        page.rows = firstReadPage;
        for (;;) {
            QList<Item> items;
            if (reader) {
                auto stored = std::make_shared<std::optional<StoredRows>>();
                auto asked = std::make_shared<ItemsPage>(page);
                const quint64 generation = decoded_->generation();
                std::function<void()> work = rowsAside(reader, stored, [filter, asked](SqliteTransaction& tx) {
                    return selectRows(filter, tx, asked.get(),
                                      [&](SqliteQuery& rows) { return storedRows(rows, asked.get()); });
                });
                if (!co_await changes.aside(std::move(work)) || !co_await changes.turn())
                    co_return;
                if (*stored) {
                    took.start();
                    page.read = asked->read;
                    page.lastId = asked->lastId;
                    items = decodeStored(**stored, *decoded_, generation);
                    keepAssigned(filter, items);
                } else {
                    reader = nullptr;
                }
            }
            if (!reader) {
                took.start();
                items = database_->read(
                    [&](SqliteTransaction& tx) { return fetchItems(filter, tx, decoded_.get(), &page); });
            }
            current.append(std::move(items));
            if (page.read < page.rows)
                break;
            page.below = page.lastId;
            page.rows = nextPageRows(page.rows, took.nsecsElapsed());
            if (!reader && !co_await changes.turn())
                co_return;
        }
    }
    // Not squeezed: that would copy a long list whole, where the room it
    // grew beyond its items is address space the pages of which were never
    // touched (the list grows by moving its memory, Item being relocatable).
    co_yield current;
    while (co_await changes.next()) {
        const QSet<QString> changed = changes.takeChangedItems();
        if (changed.size() > mostMerged) {
            current = items(filter);
        } else if (!changed.isEmpty()) {
            QList<Item> stored = itemsByIds(QStringList(changed.begin(), changed.end()));
            if (current.size() < asideFrom) {
                merge(current, changed, stored, filter);
            } else {
                // The list the consumer holds is copied as it changes: a
                // long one is copied, and let go of, beside the window.
                // Named, not a temporary of the co_await: the compiler
                // mishandles a lambda's captures there.
                auto merged = std::make_shared<QList<Item>>(std::exchange(current, {}));
                std::function<void()> work = [merged, changed, stored = std::move(stored), filter] {
                    merge(*merged, changed, stored, filter);
                };
                if (!co_await changes.aside(std::move(work)))
                    co_return;
                current = std::move(*merged);
            }
        }
        co_yield current;
    }
}

std::shared_ptr<void> LocalStore::holdDecoded()
{
    decoded_->hold();
    return std::shared_ptr<void>(new int(0), [store = QPointer<LocalStore>(this)](void* hold) {
        delete static_cast<int*>(hold);
        if (!store)
            return;
        store->decoded_->release();
        QMetaObject::invokeMethod(store, [store] { if (store) store->decoded_->endBurst(); }, Qt::QueuedConnection);
    });
}

QList<Item> LocalStore::itemsByIds(const QStringList& ids)
{
    if (ids.isEmpty())
        return {};
    return database_->read([&](SqliteTransaction& tx) {
        SqliteQuery rows = rowsByIds(tx, idArray(ids));
        return decodeAll(rows, decoded_.get());
    });
}

QSet<QString> LocalStore::storedItemIds(const QStringList& ids)
{
    if (ids.isEmpty())
        return {};
    return database_->read([&](SqliteTransaction& tx) {
        QSet<QString> stored;
        for (SqliteQuery rows = tx.query("SELECT id FROM item WHERE id IN (SELECT value FROM json_each(?))", idArray(ids));
             rows.next();)
            stored.insert(rows.text(0));
        return stored;
    });
}

bool LocalStore::hasItems()
{
    return database_->read([](SqliteTransaction& tx) { return tx.query("SELECT 1 FROM item LIMIT 1").next(); });
}

QList<Item> LocalStore::itemsToRemind(const QDateTime& after, int limit, int offset)
{
    return database_->read([&](SqliteTransaction& tx) {
        SqliteQuery rows = tx.query("SELECT id, payload FROM item WHERE remindAt IS NOT NULL AND status = 'open'"
                                    " AND remindAt > ? ORDER BY remindAt, id LIMIT ? OFFSET ?",
                                    after.toMSecsSinceEpoch(), qint64(limit), qint64(offset));
        return decodeAll(rows, decoded_.get());
    });
}

ItemListCounts LocalStore::itemListCounts(const std::optional<QString>& me)
{
    return database_->read([&](SqliteTransaction& tx) { return ItemListCounts::count(tx, me); });
}

std::optional<Item> LocalStore::item(const QString& id)
{
    return database_->read([&](SqliteTransaction& tx) -> std::optional<Item> {
        SqliteQuery query = tx.query("SELECT payload FROM item WHERE id = ?", id);
        if (!query.next())
            return std::nullopt;
        return decoded_->take(id, query.blob(0));
    });
}

QCoro::AsyncGenerator<std::optional<Item>> LocalStore::observeItem(QString id)
{
    StoreChangeCounter changes(this, {QStringLiteral("item")});
    co_yield item(id);
    while (co_await changes.next())
        co_yield item(id);
}

void LocalStore::upsertItem(const Item& item)
{
    database_->write([&](SqliteTransaction& tx) { upsertItemRow(item, tx); });
}

void LocalStore::upsertItemSetMeta(const Item& item, const QString& key, const QString& value)
{
    database_->write([&](SqliteTransaction& tx) {
        upsertItemRow(item, tx);
        writeMeta(key, value, tx);
    });
}

void LocalStore::deleteItem(const QString& id)
{
    database_->write([&](SqliteTransaction& tx) { deleteItemRows(id, tx); });
}

void LocalStore::deleteItemsOfSpaces(const QStringList& spaceIds)
{
    if (spaceIds.isEmpty())
        return;
    database_->write([&](SqliteTransaction& tx) {
        for (const QString& spaceId : spaceIds) {
            for (const QString& id : itemIdsOfSpace(spaceId, tx))
                unindexItem(id, tx);
            tx.run("DELETE FROM item WHERE spaceId = ?", spaceId);
        }
    });
}

void LocalStore::replaceItemsOfSpace(const QList<Item>& items, const QString& spaceId)
{
    database_->write([&](SqliteTransaction& tx) {
        QSet<QString> kept;
        for (const Item& item : items)
            kept.insert(item.id);
        for (const QString& id : itemIdsOfSpace(spaceId, tx)) {
            if (!kept.contains(id))
                deleteItemRows(id, tx);
        }
        for (const Item& item : items)
            upsertItemRow(item, tx);
    });
}

void LocalStore::moveItemsAndDeleteSpace(const QList<Item>& items, const QString& spaceId)
{
    database_->write([&](SqliteTransaction& tx) {
        for (const Item& item : items)
            upsertItemRow(item, tx);
        moveCompletions(items, tx);
        tx.run("DELETE FROM space WHERE id = ?", spaceId);
        unindexSpace(spaceId, tx);
    });
}
