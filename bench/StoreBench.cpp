#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tasks/Calendar.h"
#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/search/SearchRank.h"
#include "store/search/SearchText.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

// The local store at the size of a heavy account: 100,000 items. Applying a
// pulled page of 500 changed items through the store (JSON payloads, version
// guard, outbox check, search rows) beside writing the same rows with raw
// SQLite in one transaction; the latency of a full-text search beside the
// way it ranked every match before and beside the index's own rank with the
// limit; and building the widget snapshot from
// bounded reads beside building it from every item.
namespace store_bench {

constexpr int storedItems = 100000;
constexpr int pageItems = 500;

const char* const words[] = {"купить", "молоко", "отчёт", "встреча", "ремонт", "подарок", "врач",  "книга",
                             "report", "garden", "travel", "invoice", "dentist", "birthday", "laptop", "paint"};
constexpr int wordCount = int(sizeof(words) / sizeof(words[0]));

// The instant of the widget snapshots.
const QDateTime benchNow(QDate(2025, 4, 1), QTime(12, 0), QTimeZone::utc());

Item benchItem(int index, qint64 version)
{
    Item item;
    item.id = QStringLiteral("item-%1").arg(index, 6, 10, QLatin1Char('0'));
    item.spaceId = QStringLiteral("space-%1").arg(index % 20);
    item.title = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(words[index % wordCount]),
                                                QString::fromUtf8(words[(index / wordCount) % wordCount]),
                                                QString::number(index));
    if ((index / 3) % 3 == 0)
        item.title += QStringLiteral(" план");  // a third of the items, of every status
    if (index % 10 == 0)
        item.notes = QStringLiteral("Заметка к делу номер %1, подробности внутри").arg(index);
    if (index % 20 == 0)
        item.steps = QList<ItemStep>{{QStringLiteral("a"), QStringLiteral("первый шаг")},
                                     {QStringLiteral("b"), QStringLiteral("second step")}};
    item.status = index % 3 == 0 ? ItemStatus::done : ItemStatus::open;
    // A quarter is dated, within six weeks either side of benchNow; the
    // done items were completed over the last few days.
    if (index % 4 == 0)
        item.dueAt = benchNow.addDays(index % 91 - 45).addSecs(index % 3600);
    if (item.status == ItemStatus::done)
        item.completedAt = benchNow.addSecs(-(index % 400000));
    item.createdBy = QStringLiteral("user-1");
    item.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), QTimeZone::utc()).addSecs(index);
    item.updatedAt = item.createdAt;
    item.version = version;
    return item;
}

// One file-backed store filled once for every benchmark of the run.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<LocalStore> store;
    qint64 version = 1;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("zazor-bench.sqlite"));
        store = LocalStore::open(path);
        for (int first = 0; first < storedItems; first += 5000) {
            QList<Item> page;
            for (int i = first; i < first + 5000; ++i)
                page.append(benchItem(i, version));
            store->applyServerItems(page, {});
        }
        store->enqueue(QStringLiteral("m1"), QStringLiteral("item-000007"), "{}", std::nullopt, false);
    }

    // The next page of changed items: 500 stored items with a newer version.
    QList<Item> nextPage(int round)
    {
        ++version;
        QList<Item> page;
        const int first = (round * pageItems * 7) % (storedItems - pageItems);
        for (int i = first; i < first + pageItems; ++i)
            page.append(benchItem(i, version));
        return page;
    }
};

Fixture& fixture()
{
    static Fixture& shared = *new Fixture;
    return shared;
}

void check(int result, sqlite3* db)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void bindOptional(sqlite3_stmt* statement, int index, const std::optional<qint64>& value)
{
    if (value)
        sqlite3_bind_int64(statement, index, *value);
    else
        sqlite3_bind_null(statement, index);
}

}  // namespace store_bench

using namespace store_bench;

static void ApplyPulledPage(benchmark::State& state)
{
    Fixture& f = fixture();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<Item> page = f.nextPage(round++);
        state.ResumeTiming();
        f.store->applyServerItems(page, {});
    }
    state.SetItemsProcessed(state.iterations() * pageItems);
}
BENCHMARK(ApplyPulledPage)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same rows (item row and its search rows) written by hand with raw
// SQLite in one transaction, payloads encoded beforehand: the floor that the
// store's own work is measured against.
static void RawSqlitePage(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* unindex = nullptr;
    sqlite3_stmt* index = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT OR REPLACE INTO item (id, spaceId, status, assigneeId, version, payload,"
                             " dueAt, completedAt, createdAt, undated, movable, repeats, audience)"
                             " VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, NULL)",
                             -1, &upsert, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "DELETE FROM search_index WHERE rowid IN"
                             " (SELECT id FROM search_index_content WHERE c1 = ?)",
                             -1, &unindex, nullptr),
          db);
    sqlite3_stmt* lastRow = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT id FROM search_index_content WHERE id BETWEEN ? AND ? ORDER BY id DESC LIMIT 1",
                             -1, &lastRow, nullptr),
          db);
    check(sqlite3_prepare_v2(db, "INSERT INTO search_index (rowid, kind, refId, stepId, text) VALUES (?, ?, ?, ?, ?)",
                             -1, &index, nullptr),
          db);
    struct IndexRow {
        QByteArray kind, stepId, text;
        SearchRank::Range range;
    };
    auto indexRow = [](const char* kind, bool done, const QByteArray& stepId, const QString& text) {
        const QString folded = SearchText::fold(text);
        return IndexRow{kind, stepId, folded.toUtf8(),
                        SearchRank::rowRange(SearchRank::itemBand(QString::fromLatin1(kind), done), folded)};
    };
    struct Row {
        ItemColumns item;
        QByteArray id, spaceId, status;
        QList<IndexRow> index;
    };
    int round = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        QList<Row> rows;
        for (const Item& item : f.nextPage(round++)) {
            Row row{ItemColumns::of(item), item.id.toUtf8(), item.spaceId.toUtf8(), toRaw(item.status).toUtf8(),
                    {indexRow("item_title", item.isDone(), {}, item.title)}};
            if (item.notes)
                row.index.append(indexRow("item_notes", item.isDone(), {}, *item.notes));
            for (const ItemStep& step : item.allSteps())
                row.index.append(indexRow("item_step", item.isDone(), step.id.toUtf8(), step.title));
            rows.append(row);
        }
        state.ResumeTiming();
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (const Row& row : rows) {
            sqlite3_bind_text(upsert, 1, row.id.constData(), int(row.id.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, row.spaceId.constData(), int(row.spaceId.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, row.status.constData(), int(row.status.size()), SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 4, row.item.version);
            sqlite3_bind_blob(upsert, 5, row.item.payload.constData(), int(row.item.payload.size()), SQLITE_STATIC);
            bindOptional(upsert, 6, row.item.dueAt);
            bindOptional(upsert, 7, row.item.completedAt);
            sqlite3_bind_int64(upsert, 8, row.item.createdAt);
            sqlite3_bind_int(upsert, 9, row.item.undated);
            sqlite3_bind_int(upsert, 10, row.item.movable);
            sqlite3_bind_int(upsert, 11, row.item.repeats);
            check(sqlite3_step(upsert), db);
            sqlite3_reset(upsert);
            sqlite3_bind_text(unindex, 1, row.id.constData(), int(row.id.size()), SQLITE_STATIC);
            check(sqlite3_step(unindex), db);
            sqlite3_reset(unindex);
            for (const IndexRow& entry : row.index) {
                sqlite3_bind_int64(lastRow, 1, entry.range.first);
                sqlite3_bind_int64(lastRow, 2, entry.range.last);
                const int found = sqlite3_step(lastRow);
                check(found, db);
                const qint64 rowid = found == SQLITE_ROW ? sqlite3_column_int64(lastRow, 0) + 1 : entry.range.first;
                sqlite3_reset(lastRow);
                sqlite3_bind_int64(index, 1, rowid);
                sqlite3_bind_text(index, 2, entry.kind.constData(), int(entry.kind.size()), SQLITE_STATIC);
                sqlite3_bind_text(index, 3, row.id.constData(), int(row.id.size()), SQLITE_STATIC);
                if (entry.stepId.isEmpty())
                    sqlite3_bind_null(index, 4);
                else
                    sqlite3_bind_text(index, 4, entry.stepId.constData(), int(entry.stepId.size()), SQLITE_STATIC);
                sqlite3_bind_text(index, 5, entry.text.constData(), int(entry.text.size()), SQLITE_STATIC);
                check(sqlite3_step(index), db);
                sqlite3_reset(index);
            }
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(unindex);
    sqlite3_finalize(index);
    sqlite3_finalize(lastRow);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * pageItems);
}
BENCHMARK(RawSqlitePage)->Unit(benchmark::kMillisecond)->MinTime(3);

// The search as it ran before the relevance order lived in the rowid: every
// match ranked by the index and every hit's item row read to put the done
// items last, though only `limit` are shown. The baseline of the search
// figures, run on the same file.
SearchResults rankedSearch(LocalStore& store, const QString& text, int limit)
{
    const std::optional<QString> query = SearchText::query(text);
    if (!query)
        return SearchResults::empty();
    return store.database().read([&](SqliteTransaction& tx) {
        QStringList itemIds;
        QSet<QString> seen;
        for (SqliteQuery rows = tx.query("SELECT kind, refId FROM search_index WHERE search_index MATCH ? ORDER BY rank",
                                         *query);
             rows.next();) {
            if (rows.text(0) != QLatin1String("space") && !seen.contains(rows.text(1))) {
                seen.insert(rows.text(1));
                itemIds.append(rows.text(1));
            }
        }
        const QString ids =
            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(itemIds)).toJson(QJsonDocument::Compact));
        QHash<QString, QPair<bool, QByteArray>> stored;
        for (SqliteQuery rows = tx.query("SELECT id, status, payload FROM item WHERE id IN (SELECT value FROM json_each(?))",
                                         ids);
             rows.next();)
            stored.insert(rows.text(0), {rows.text(1) == QLatin1String("done"), rows.blob(2)});
        QStringList ordered;
        for (const QString& id : itemIds) {
            if (stored.contains(id))
                ordered.append(id);
        }
        std::stable_partition(ordered.begin(), ordered.end(), [&](const QString& id) { return !stored[id].first; });
        SearchResults results;
        for (const QString& id : ordered.mid(0, limit)) {
            if (std::optional<Item> item = StorePayload::tryDecodeItem(stored[id].second))
                results.items.append({*item, QString(), SearchResults::Match::title()});
        }
        return results;
    });
}

// "SELECT id, payload FROM <table> WHERE id IN (?, ..., ?)" for `ids`.
SqliteQuery rowsWithIds(SqliteTransaction& tx, const char* table, const QStringList& ids)
{
    QByteArray sql = QByteArray("SELECT id, payload FROM ") + table + " WHERE id IN (";
    for (qsizetype at = 0; at < ids.size(); ++at)
        sql += at ? ",?" : "?";
    sql += ")";
    SqliteQuery rows = tx.query(sql.constData());
    for (qsizetype at = 0; at < ids.size(); ++at)
        rows.bind(int(at) + 1, ids.at(at));
    return rows;
}

// The relevance order of the index itself: the open items' rows ranked by
// the index with the limit (ORDER BY rank LIMIT), then the done items' rows
// likewise if the open ones do not fill it (the rowid's bands tell them
// apart), an item's best match kept, and the rows shown read in one
// statement each for items, spaces and space names. Beside the store's
// banded order (Search), on the same file.
SearchResults indexRankSearch(LocalStore& store, const QString& text, int limit)
{
    const std::optional<QString> query = SearchText::query(text);
    if (!query || limit <= 0)
        return SearchResults::empty();
    return store.database().read([&](SqliteTransaction& tx) {
        struct Best {
            QString kind;
            QString stepId;
        };
        const auto rankOf = [](const QString& kind) {
            return kind == QLatin1String("item_title") ? 0 : kind == QLatin1String("item_step") ? 1 : 2;
        };
        QStringList itemIds;
        QHash<QString, Best> best;
        const auto rankedRows = [&](SearchRank::Band from, std::optional<SearchRank::Band> to) {
            // An item has at most a title, notes and its steps among the rows.
            SqliteQuery rows = to ? tx.query("SELECT kind, refId, stepId FROM search_index WHERE search_index MATCH ?"
                                             " AND rowid >= ? AND rowid < ? ORDER BY rank LIMIT ?",
                                             *query, SearchRank::bandStart(from), SearchRank::bandStart(*to), 3 * limit)
                                  : tx.query("SELECT kind, refId, stepId FROM search_index WHERE search_index MATCH ?"
                                             " AND rowid >= ? ORDER BY rank LIMIT ?",
                                             *query, SearchRank::bandStart(from), 3 * limit);
            while (rows.next()) {
                const QString kind = rows.text(0);
                const QString refId = rows.text(1);
                const Best match{kind, kind == QLatin1String("item_step") ? rows.text(2) : QString()};
                if (const auto found = best.find(refId); found != best.end()) {
                    if (rankOf(kind) < rankOf(found->kind))
                        *found = match;
                } else if (itemIds.size() < limit) {
                    itemIds.append(refId);
                    best.insert(refId, match);
                }
            }
        };
        rankedRows(SearchRank::Band::title, SearchRank::Band::doneTitle);
        if (itemIds.size() < limit)
            rankedRows(SearchRank::Band::doneTitle, std::nullopt);

        QHash<QString, Item> items;
        for (SqliteQuery rows = rowsWithIds(tx, "item", itemIds); rows.next();) {
            if (std::optional<Item> item = StorePayload::tryDecodeItem(rows.blob(1)))
                items.insert(rows.text(0), std::move(*item));
        }
        QStringList spaceIds;
        for (SqliteQuery rows = tx.query("SELECT refId FROM search_index WHERE search_index MATCH ? AND rowid < ?"
                                         " ORDER BY rank LIMIT ?",
                                         *query, SearchRank::bandStart(SearchRank::Band::title), limit);
             rows.next();)
            spaceIds.append(rows.text(0));
        QSet<QString> named;
        for (const Item& item : std::as_const(items))
            named.insert(item.spaceId);
        QStringList wanted = spaceIds;
        for (const QString& id : std::as_const(named)) {
            if (!wanted.contains(id))
                wanted.append(id);
        }
        QHash<QString, Space> spaces;
        for (SqliteQuery rows = rowsWithIds(tx, "space", wanted); rows.next();) {
            if (std::optional<Space> space = StorePayload::tryDecodeSpace(rows.blob(1)))
                spaces.insert(rows.text(0), std::move(*space));
        }

        SearchResults results;
        for (const QString& id : std::as_const(itemIds)) {
            const auto item = items.constFind(id);
            if (item == items.cend())
                continue;
            const Best& match = best[id];
            SearchResults::Match where = match.kind == QLatin1String("item_title") ? SearchResults::Match::title()
                                                                                    : SearchResults::Match::notes();
            if (match.kind == QLatin1String("item_step")) {
                QString title;
                for (const ItemStep& step : item->allSteps()) {
                    if (step.id == match.stepId) {
                        title = step.title;
                        break;
                    }
                }
                where = SearchResults::Match::step(title);
            }
            const auto space = spaces.constFind(item->spaceId);
            results.items.append({*item, space == spaces.cend() ? QString() : space->name, where});
        }
        for (const QString& id : std::as_const(spaceIds)) {
            if (const auto space = spaces.constFind(id); space != spaces.cend())
                results.spaces.append({*space});
        }
        return results;
    });
}

// Typed texts from rare (one item) to very common (a third of all items),
// and a two-letter prefix.
const QStringList searchTexts{QStringLiteral("книга 4711"), QStringLiteral("report garden"), QStringLiteral("отчет"),
                              QStringLiteral("план"), QStringLiteral("ку")};

qint64 matchingRows(LocalStore& store, const QString& text)
{
    const QString query = SearchText::query(text).value_or(QString());
    return store.database().read([&](SqliteTransaction& tx) {
        SqliteQuery count = tx.query("SELECT count(*) FROM search_index WHERE search_index MATCH ?", query);
        count.next();
        return count.integer(0);
    });
}

// The median and the 95th percentile of single runs, beside the mean that
// Google Benchmark prints.
void reportPercentiles(benchmark::State& state, std::vector<double>& milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] = milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 95 / 100)];
}

// Times each search on its own.
template <class Search> void searchLatency(benchmark::State& state, Search search)
{
    Fixture& f = fixture();
    const QString text = searchTexts.at(int(state.range(0)));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        SearchResults results = search(*f.store, text, 30);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        benchmark::DoNotOptimize(results);
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000);
    }
    reportPercentiles(state, milliseconds);
    state.SetLabel(text.toStdString() + ": " + std::to_string(matchingRows(*f.store, text)) + " matching rows");
}

static void Search(benchmark::State& state)
{
    searchLatency(state, [](LocalStore& store, const QString& text, int limit) { return store.search(text, limit); });
}
BENCHMARK(Search)->DenseRange(0, 4)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

static void SearchRankedBaseline(benchmark::State& state)
{
    searchLatency(state, rankedSearch);
}
BENCHMARK(SearchRankedBaseline)->DenseRange(0, 4)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

static void SearchIndexRank(benchmark::State& state)
{
    searchLatency(state, indexRankSearch);
}
BENCHMARK(SearchIndexRank)->DenseRange(0, 4)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The widget snapshot as the bridge builds it: from the day's bounded reads
// and counts, or (the baseline) from every item the user has.
WidgetSnapshot snapshotFromReads(LocalStore& store)
{
    const Calendar calendar = Calendar::utc();
    const WidgetSnapshot::Day day = WidgetSnapshot::dayOf(benchNow, calendar);
    const LocalStore::WidgetItems found =
        store.widgetItems({day.start, day.nextStart, benchNow, QStringLiteral("user-1"), WidgetSnapshot::listLimit});
    return WidgetSnapshot::build(found.items, found.counts, store.spaces(), benchNow, calendar, QStringLiteral("ru"),
                                 std::nullopt, QStringLiteral("user-1"), QStringLiteral("owner"));
}

WidgetSnapshot snapshotFromAllItems(LocalStore& store)
{
    QList<Item> kept;
    for (const Item& item : store.items(LocalStore::Filter::all())) {
        if (item.concerns(QStringLiteral("user-1")))
            kept.append(item);
    }
    return WidgetSnapshot::build(kept, store.spaces(), benchNow, Calendar::utc(), QStringLiteral("ru"), std::nullopt,
                                 QStringLiteral("user-1"), QStringLiteral("owner"));
}

template <class Build> void snapshotBuild(benchmark::State& state, Build build)
{
    Fixture& f = fixture();
    std::vector<double> milliseconds;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const WidgetSnapshot snapshot = build(*f.store);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000);
        bytes = QJsonDocument(snapshot.toJson().toObject()).toJson(QJsonDocument::Compact).size();
    }
    reportPercentiles(state, milliseconds);
    state.counters["file_bytes"] = double(bytes);
}

static void WidgetSnapshotFromReads(benchmark::State& state)
{
    snapshotBuild(state, snapshotFromReads);
}
BENCHMARK(WidgetSnapshotFromReads)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

static void WidgetSnapshotFromAllItemsBaseline(benchmark::State& state)
{
    snapshotBuild(state, snapshotFromAllItems);
}
BENCHMARK(WidgetSnapshotFromAllItemsBaseline)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
