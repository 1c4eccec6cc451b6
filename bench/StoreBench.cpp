#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tasks/Calendar.h"
#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/search/SearchText.h"
#include "store/sqlite/SqliteDatabase.h"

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
// SQLite in one transaction; the latency of a full-text search in the
// index's rank beside the index's own ranked read of the same query; and
// building the widget snapshot from bounded reads beside building it with
// its whole lists (read through the indexes, or from every item), with the
// file each one makes.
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
        item.title += QStringLiteral(" weekly");  // a third of the items, of every status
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
    check(sqlite3_prepare_v2(db, "INSERT INTO search_index (kind, refId, stepId, text) VALUES (?, ?, ?, ?)", -1,
                             &index, nullptr),
          db);
    struct IndexRow {
        QByteArray kind, stepId, text;
    };
    auto indexRow = [](const char* kind, const QByteArray& stepId, const QString& text) {
        return IndexRow{kind, stepId, SearchText::fold(text).toUtf8()};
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
                    {indexRow("item_title", {}, item.title)}};
            if (item.notes)
                row.index.append(indexRow("item_notes", {}, *item.notes));
            for (const ItemStep& step : item.allSteps())
                row.index.append(indexRow("item_step", step.id.toUtf8(), step.title));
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
                sqlite3_bind_text(index, 1, entry.kind.constData(), int(entry.kind.size()), SQLITE_STATIC);
                sqlite3_bind_text(index, 2, row.id.constData(), int(row.id.size()), SQLITE_STATIC);
                if (entry.stepId.isEmpty())
                    sqlite3_bind_null(index, 3);
                else
                    sqlite3_bind_text(index, 3, entry.stepId.constData(), int(entry.stepId.size()), SQLITE_STATIC);
                sqlite3_bind_text(index, 4, entry.text.constData(), int(entry.text.size()), SQLITE_STATIC);
                check(sqlite3_step(index), db);
                sqlite3_reset(index);
            }
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(unindex);
    sqlite3_finalize(index);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * pageItems);
}
BENCHMARK(RawSqlitePage)->Unit(benchmark::kMillisecond)->MinTime(3);

// The floor of a search in the index's rank: the index's own ranked read
// of the same query, its first 30 rows with their columns. Whatever the
// search does beyond it (grouping the rows by item, reading the items,
// putting the done ones last) is what the search figures show beside it.
int rankedRead(LocalStore& store, const QString& text)
{
    const QString query = SearchText::query(text).value_or(QString());
    return store.database().read([&](SqliteTransaction& tx) {
        int rows = 0;
        for (SqliteQuery found = tx.query("SELECT kind, refId, stepId FROM search_index WHERE search_index MATCH ?"
                                          " ORDER BY rank LIMIT 30",
                                          query);
             found.next(); ++rows) {
            benchmark::DoNotOptimize(found.text(0));
            benchmark::DoNotOptimize(found.text(1));
            benchmark::DoNotOptimize(found.text(2));
        }
        return rows;
    });
}

// Typed texts from rare (one item) to very common (a third of all items),
// and a two-letter prefix.
const QStringList searchTexts{QStringLiteral("книга 4711"), QStringLiteral("garden"), QStringLiteral("ку"),
                              QStringLiteral("weekly")};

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
double percentile(std::vector<double> milliseconds, int percent)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    return milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * percent / 100)];
}

void reportPercentiles(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = percentile(milliseconds, 50);
    state.counters["p95_ms"] = percentile(milliseconds, 95);
}

template <class Run> double millisecondsOf(Run run)
{
    const auto started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    return took.count();
}

// Each search as the global search runs it (30 hits), and in turn with it,
// so that both see the same machine at the same moment, the index's ranked
// read of the same query: the search's p50 beside the ranked read's and
// their ratio.
static void Search(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString text = searchTexts.at(int(state.range(0)));
    std::vector<double> search;
    std::vector<double> ranked;
    for (auto _ : state) {
        search.push_back(millisecondsOf([&] { return f.store->search(text, 30); }));
        state.SetIterationTime(search.back() / 1000);
        ranked.push_back(millisecondsOf([&] { return rankedRead(*f.store, text); }));
    }
    reportPercentiles(state, search);
    state.counters["ranked_read_p50_ms"] = percentile(ranked, 50);
    state.counters["vs_ranked_read"] = percentile(search, 50) / percentile(ranked, 50);
    state.SetLabel(text.toStdString() + ": " + std::to_string(matchingRows(*f.store, text)) + " matching rows");
}
BENCHMARK(Search)->DenseRange(0, 3)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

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

// The whole lists, as the snapshot's readers take them: every list read
// through the store's indexes without a cut, and built in full.
WidgetSnapshot snapshotWholeLists(LocalStore& store)
{
    const Calendar calendar = Calendar::utc();
    const WidgetSnapshot::Day day = WidgetSnapshot::dayOf(benchNow, calendar);
    const LocalStore::WidgetItems found = store.widgetItems({day.start, day.nextStart, benchNow, QStringLiteral("user-1"), -1});
    return WidgetSnapshot::build(found.items, store.spaces(), benchNow, calendar, QStringLiteral("ru"), std::nullopt,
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

// What the file's writer and every reader add for the same snapshot: the
// text written beside the window, and the file read back by a widget.
template <class Build> void snapshotFile(benchmark::State& state, Build build)
{
    Fixture& f = fixture();
    const WidgetSnapshot snapshot = build(*f.store);
    std::vector<double> milliseconds;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const QByteArray text = QJsonDocument(snapshot.toJson().toObject()).toJson(QJsonDocument::Compact);
        const WidgetSnapshot read = WidgetSnapshot::fromJson(QJsonDocument::fromJson(text).object());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        benchmark::DoNotOptimize(read.open.size());
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000);
        bytes = text.size();
    }
    reportPercentiles(state, milliseconds);
    state.counters["file_bytes"] = double(bytes);
    state.counters["entries"] = double(snapshot.open.size() + snapshot.doneToday.size() + snapshot.upcoming->size() +
                                       snapshot.unscheduled->size());
}

static void WidgetSnapshotFromReads(benchmark::State& state)
{
    snapshotBuild(state, snapshotFromReads);
}
BENCHMARK(WidgetSnapshotFromReads)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

static void WidgetSnapshotWholeLists(benchmark::State& state)
{
    snapshotBuild(state, snapshotWholeLists);
}
BENCHMARK(WidgetSnapshotWholeLists)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

static void WidgetSnapshotFileFromReads(benchmark::State& state)
{
    snapshotFile(state, snapshotFromReads);
}
BENCHMARK(WidgetSnapshotFileFromReads)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

static void WidgetSnapshotFileWholeLists(benchmark::State& state)
{
    snapshotFile(state, snapshotWholeLists);
}
BENCHMARK(WidgetSnapshotFileWholeLists)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

static void WidgetSnapshotFromAllItemsBaseline(benchmark::State& state)
{
    snapshotBuild(state, snapshotFromAllItems);
}
BENCHMARK(WidgetSnapshotFromAllItemsBaseline)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
