/*
 * Generates benchmark tasks as pure functions of an index, a shape and one moment, with no random
 * source, so the same inputs give the same store contents. Both ways of writing first add the
 * extra islands, then walk the index list, choosing an island and building a task for each index.
 * One way inserts rows directly in a single transaction; the other hands pages of items to the
 * store. The modulo rules that set due times and status are repeated where the index list and the
 * open-today test are worked out, so they must change together.
 */
#include "bench/start/BenchItems.h"

#include "api/records/Space.h"
#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace bench_items {

// The islands a family keeps beside its first one: name, kind, and whether
// a circle owns it; with how full each is against the others.
struct Island {
    const char* name;
    const char* kind;
    bool circle;
    int weight;
};

// The order matters: entry k becomes island k + 1, both in the ids addIslands() returns and in
// what islandOf() answers. The weights here sum to 93, so with the first island's 20 the total is
// 113, and Groceries gets about 14 tasks in 113.
constexpr std::array<Island, 19> familyIslands{{
    {"Home", "home", false, 12},
    {"Groceries", "other", false, 14},
    {"Dacha", "dacha", false, 5},
    {"Family", "home", true, 10},
    {"School", "other", true, 4},
    {"Trip to the sea", "trip", false, 3},
    {"Kitchen renovation", "project", false, 6},
    {"Pharmacy", "other", false, 5},
    {"Work", "project", false, 8},
    {"Birthday party", "project", true, 2},
    {"Car", "other", false, 2},
    {"Garden", "dacha", false, 3},
    {"Books to read", "other", false, 4},
    {"Sports club", "other", true, 2},
    {"Hardware store", "other", false, 3},
    {"Moving house", "project", false, 3},
    {"Parents", "home", true, 4},
    {"Weekend trip", "trip", false, 1},
    {"Side project", "project", false, 2},
}};
// The first island's share against the weights above.
constexpr int firstIslandWeight = 20;

QString islandId(int index)
{
    return QStringLiteral("bench-island-%1").arg(index, 2, 10, QLatin1Char('0'));
}

// The words a pulled task's title is made of, three and a number.
constexpr std::array<const char*, 24> titleWords{
    "buy",   "fresh", "milk",   "call",  "the",    "plumber", "pay",   "water", "bill",   "pick",  "up",   "kids",
    "book",  "car",   "repair", "send",  "school", "forms",   "water", "plants", "order", "cake",  "fix",  "shelf",
};

// The three words advance at different rates (every task, every 3rd, every 11th), so neighbouring
// titles differ without a random source. For i = 100 the word indices are 4, 40 % 24 = 16 and 22,
// giving "the school fix 100"; the number keeps titles distinct.
QString pulledTitle(int i)
{
    const auto word = [](int k) { return QString::fromLatin1(titleWords[size_t(k) % titleWords.size()]); };
    return QStringLiteral("%1 %2 %3 %4").arg(word(i), word(i / 3 + 7), word(i / 11 + 13)).arg(i);
}

// A task as the service sends it for a family's store (Shape::pulled).
Item pulledTask(int i, const BenchItems::Shape& shape, const QString& spaceId, const QString& userId,
                const QDateTime& now)
{
    Item item;
    item.id = QStringLiteral("bench-%1").arg(i, 6, 10, QLatin1Char('0'));
    item.spaceId = spaceId;
    item.title = pulledTitle(i);
    if (i % 10 == 0)
        item.notes = QStringLiteral("Ask about the details of number %1 before the weekend").arg(i);
    item.createdBy = userId;
    // Made one a minute, the newest first: the family's last ten weeks,
    // with thousands made in each of the last days.
    item.createdAt = item.updatedAt = now.addSecs(-60LL * i);
    item.version = 1;
    if (i % 4 == 0)
        item.dueAt = now.addDays((i / 4) % 61 - 30);
    if (i % 5 == 4) {
        item.status = ItemStatus::done;
        if (i < shape.doneToday) {
            const QDateTime morning = QDateTime(now.toLocalTime().date(), QTime(0, 0)).toUTC();
            // The day so far in milliseconds, less a second to stay clear of midnight, and at
            // least 1 just after it. The arithmetic is 64-bit because span * i outgrows 32 bits.
            // At 10:00 with doneToday = 5, task 4 lands 28,799,200 ms back, just after 02:00.
            const qint64 span = std::max<qint64>(1, morning.msecsTo(now) - 1000);
            item.completedAt = now.addMSecs(-1 - span * i / std::max(1, shape.doneToday));
        } else {
            constexpr qint64 year = 365LL * 24 * 3600;
            // The 32-bit product wraps on purpose, scattering completions over the year instead of
            // following the index. For i = 4 it wraps to 2027808452, which leaves 9504452 seconds,
            // about 110 days ago.
            item.completedAt = now.addSecs(-1 - qint64(quint32(i) * 2654435761u) % year);
        }
        item.updatedAt = *item.completedAt;
    }
    return item;
}

// The islands beyond the store's first one, written as rows of the space
// table; the ids of all of them, the first's first, and its owner's id.
std::pair<QStringList, QString> addIslands(SqliteTransaction& tx, const BenchItems::Shape& shape)
{
    std::optional<Space> first;
    for (SqliteQuery spaces = tx.query("SELECT payload FROM space ORDER BY position LIMIT 1"); spaces.next();)
        first = StorePayload::decodeSpace(spaces.blob(0));
    // The first island is the template for the others and supplies the tasks' creator, so nothing
    // can be made without it.
    if (!first)
        throw std::runtime_error("the guest workspace has no island");
    QStringList spaceIds{first->id};
    qint64 position = 0;
    for (SqliteQuery last = tx.query("SELECT MAX(position) FROM space"); last.next();)
        position = last.integer(0);
    // The table caps the number made: a shape asking for more than 20 islands gets 20, and one
    // asking for 1 or fewer adds none.
    const int more = std::min<int>(shape.islands - 1, int(familyIslands.size()));
    for (int k = 0; k < more; ++k) {
        const Island& made = familyIslands[k];
        // Starts as a copy, so a field not reset below, including the owner of an island without a
        // circle, carries over from the first island.
        Space island = *first;
        island.id = islandId(k + 1);
        island.name = QString::fromLatin1(made.name);
        island.kind = QString::fromLatin1(made.kind);
        island.favorite = std::nullopt;
        island.map = std::nullopt;
        island.room = std::nullopt;
        island.island = std::nullopt;
        if (made.circle)
            island.owner = {QStringLiteral("circle"), QStringLiteral("bench-family-circle")};
        tx.run("INSERT INTO space (id, position, payload) VALUES (?, ?, ?)", island.id, ++position,
               StorePayload::encode(island));
        spaceIds.append(island.id);
    }
    return {spaceIds, first->owner.id};
}

}  // namespace bench_items

int BenchItems::islandOf(int i, int islands)
{
    // A total over only the islands in use keeps their relative weights, but also means a task can
    // change island when the count changes.
    if (islands <= 1)
        return 0;
    const int kept = std::min<int>(islands - 1, int(bench_items::familyIslands.size()));
    int total = bench_items::firstIslandWeight;
    for (int k = 0; k < kept; ++k)
        total += bench_items::familyIslands[k].weight;
    // A scatter of the index, so that every island gets tasks of each kind.
    int slot = int((quint32(i) * 2654435761u >> 8) % quint32(total)) - bench_items::firstIslandWeight;
    if (slot < 0)
        return 0;
    // Walks the weights until the slot is used up. With 20 islands, i = 2 draws 26 of 113, less 20
    // is 6, and Home's 12 takes it below zero: island 1.
    for (int k = 0; k < kept; ++k) {
        slot -= bench_items::familyIslands[k].weight;
        if (slot < 0)
            return k + 1;
    }
    // Not reached by a draw, since the slot starts below the sum of the weights subtracted above.
    return 0;
}

Item BenchItems::task(int i, const Shape& shape, const QString& spaceId, const QString& userId, const QDateTime& now)
{
    if (shape.pulled)
        return bench_items::pulledTask(i, shape, spaceId, userId, now);
    Item item;
    item.id = QStringLiteral("bench-%1").arg(i, 6, 10, QLatin1Char('0'));
    item.spaceId = spaceId;
    item.title = QStringLiteral("Task number %1 with a title of ordinary length").arg(i);
    item.createdBy = userId;
    item.createdAt = item.updatedAt = now.addDays(-40);
    item.version = 1;
    switch (i % 5) {
    case 0: item.dueAt = now.addDays(-1 - i % 20); break;
    case 1: item.dueAt = now.addSecs(60 * (i % 600)); break;
    case 2: item.dueAt = now.addDays(2 + i % 60); break;
    case 3: break;
    default:
        item.status = ItemStatus::done;
        // Never on the day itself (4 or 9 days before).
        item.completedAt = now.addDays(-(i % 10));
    }
    // Overrides the status chosen above but keeps the due time, so a task finished today may still
    // have one; openDueToday() excludes these by index.
    if (i < shape.doneToday) {
        const QDateTime morning = QDateTime(now.toLocalTime().date(), QTime(0, 0)).toUTC();
        const qint64 span = std::max<qint64>(1, morning.msecsTo(now) - 1000);
        item.status = ItemStatus::done;
        item.completedAt = now.addMSecs(-1 - span * i / std::max(1, shape.doneToday));
    } else if (i - shape.doneToday < shape.recentDays) {
        // With doneToday = 5 and recentDays = 3, tasks 5, 6 and 7 are made 0, 1 and 2 days ago.
        item.createdAt = item.updatedAt = now.addDays(-(i - shape.doneToday));
    }
    return item;
}

QList<int> BenchItems::taskIndices(const Shape& shape)
{
    QList<int> indices;
    indices.reserve(shape.count);
    if (shape.todayOf <= shape.count) {
        for (int i = 0; i < shape.count; ++i)
            indices.append(i);
        return indices;
    }
    // Must match the due rules in task() and pulledTask(). Done tasks count here too: pulled task
    // 364 is due today yet done, as 364 % 5 is 4.
    const auto dueToday = [&shape](int i) { return shape.pulled ? i % 4 == 0 && (i / 4) % 61 == 30 : i % 5 == 1; };
    for (int i = 0; i < shape.todayOf && indices.size() < shape.count; ++i) {
        if (dueToday(i))
            indices.append(i);
    }
    // Takes only indices the first loop refused, so none repeats. An unpulled shape with count =
    // 30 and todayOf = 100 gets the 20 due ones (1, 6, ... 96), then 0, 2, 3, 4, 5, 7, 8, 9, 10
    // and 12.
    for (int i = 0; indices.size() < shape.count; ++i) {
        if (!dueToday(i))
            indices.append(i);
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

bool BenchItems::openDueToday(int i, const Shape& shape)
{
    if (shape.pulled)
        return i % 4 == 0 && (i / 4) % 61 == 30 && i % 5 != 4;
    return i % 5 == 1 && i >= shape.doneToday;
}

void BenchItems::fill(SqliteDatabase& database, const Shape& shape)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    database.write([&](SqliteTransaction& tx) {
        const auto [spaceIds, userId] = bench_items::addIslands(tx, shape);
        for (const int i : taskIndices(shape)) {
            // Uses the number of islands really present, not shape.islands, so the index stays
            // inside the list even when the table capped it.
            const QString& spaceId = spaceIds.at(islandOf(i, int(spaceIds.size())));
            const ItemColumns row = ItemColumns::of(task(i, shape, spaceId, userId, now));
            tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload, dueAt, completedAt,"
                   " createdAt, undated, movable, repeats, audience) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row.id, row.spaceId, row.status, row.assigneeId, row.version, row.payload, row.dueAt,
                   row.completedAt, row.createdAt, row.undated, row.movable, row.repeats, row.audience);
        }
    });
}

void BenchItems::pull(LocalStore& store, const Shape& shape)
{
    constexpr int pageItems = 1000;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The islands are written before the first page, because every task needs the id of its
    // island.
    const auto [spaceIds, userId] = store.database().write(
        [&](SqliteTransaction& tx) { return bench_items::addIslands(tx, shape); });
    const QList<int> indices = taskIndices(shape);
    for (qsizetype first = 0; first < indices.size(); first += pageItems) {
        QList<Item> page;
        for (const int i : indices.mid(first, pageItems))
            page.append(task(i, shape, spaceIds.at(islandOf(i, int(spaceIds.size()))), userId, now));
        store.applyServerItems(page, {});
    }
}

void BenchItems::make(LocalStore& store, const Shape& shape)
{
    if (shape.pulled)
        pull(store, shape);
    else
        fill(store.database(), shape);
}

void BenchItems::make(const QString& path, const Shape& shape)
{
    if (shape.pulled) {
        // The opened store is a temporary that lasts to the end of this statement, so it outlives
        // the whole pull.
        pull(*LocalStore::open(path), shape);
        return;
    }
    SqliteDatabase database(path);
    fill(database, shape);
    database.close();
}
