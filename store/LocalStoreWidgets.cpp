// The reads of the widget snapshot: each of its lists through an index of
// the item columns (ItemColumns), cut to what the snapshot holds, and counted in
// full once a day, then kept from the changes (ItemCountKeeper); and the
// badge's count, kept the same way.
#include "store/LocalStore.h"

#include "store/DecodedItems.h"
#include "store/DueTally.h"
#include "store/ItemCountKeeper.h"
#include "store/ItemColumns.h"
#include "store/StoreChangeCounter.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace local_store_widgets {

// Each list's condition ends with the one that keeps the user's items.

// Open list and upcoming list: not done, due in [from, to).
const char* const dueList = "SELECT id FROM item WHERE dueAt IS NOT NULL AND status <> 'done'"
                            " AND dueAt >= ? AND dueAt < ? AND (audience IS NULL OR instr(audience, ?) > 0)"
                            " ORDER BY dueAt, id LIMIT ?";
// Counted from the due times' tallies (DueTally), the user's key as ?11.
const char* const dueCounted = "status <> 'done' AND (ifnull(audience, '') = '' OR instr(audience, ?11) > 0)";
// Tips: open, plain, due before now; the earliest first and, among equals,
// the greater id (the order of the pool the tips are picked from).
const char* const tipList = "SELECT id FROM item WHERE dueAt IS NOT NULL AND status = 'open' AND movable = 1"
                            " AND dueAt < ? AND (audience IS NULL OR instr(audience, ?) > 0)"
                            " ORDER BY dueAt, id DESC LIMIT 3";
// Done today: completed in [from, to), done or repeating; the latest first.
const char* const doneList = "SELECT id FROM item WHERE completedAt IS NOT NULL AND completedAt >= ?"
                             " AND completedAt < ? AND (status = 'done' OR repeats = 1)"
                             " AND (audience IS NULL OR instr(audience, ?) > 0)"
                             " ORDER BY completedAt DESC, id DESC LIMIT ?";
const char* const doneCount = "SELECT count(*) FROM item WHERE completedAt IS NOT NULL AND completedAt >= ?"
                              " AND completedAt < ? AND (status = 'done' OR repeats = 1)"
                              " AND (audience IS NULL OR instr(audience, ?) > 0)";
// Unscheduled: the newest first.
const char* const undatedList = "SELECT id FROM item WHERE undated = 1"
                                " AND (audience IS NULL OR instr(audience, ?) > 0)"
                                " ORDER BY createdAt DESC, id DESC LIMIT ?";
// From the areas' tally of the undated rows (where no audience is '').
const char* const undatedCount = "SELECT ifnull(sum(n), 0) FROM area_tally"
                                 " WHERE audience = '' OR instr(audience, ?) > 0";
// The badge: open and due by the end of the day, from the tallies too.
const char* const openDueCounted = "status = 'open' AND (ifnull(audience, '') = '' OR instr(audience, ?11) > 0)";

// No time before or after these: the open bounds of the due ranges.
constexpr qint64 earliest = std::numeric_limits<qint64>::min();
constexpr qint64 latest = std::numeric_limits<qint64>::max();

void collect(SqliteQuery rows, QSet<QString>& ids)
{
    while (rows.next())
        ids.insert(rows.text(0));
}

qint64 count(SqliteQuery rows)
{
    rows.next();
    return rows.integer(0);
}

bool dueIn(const ItemFacts& facts, qint64 from, qint64 to)
{
    return facts.dueAt && !facts.isDone() && *facts.dueAt >= from && *facts.dueAt < to;
}

QString keyOf(const char* list, qint64 from, qint64 to, const QString& who)
{
    return QStringLiteral("%1|%2|%3|").arg(QLatin1String(list)).arg(from).arg(to) + who;
}

// From this many items a store's widget lists are read beside the window.
constexpr qint64 widgetsAsideFrom = 3000;

bool holdsAtLeast(SqliteTransaction& tx, qint64 rows)
{
    return tx.query("SELECT 1 FROM item LIMIT 1 OFFSET ?", rows - 1).next();
}

// One of the lists' four counts: its key in the kept counts, which rows it
// counts, and how to count them through the indexes.
struct Count {
    qint64 WidgetListCounts::*field;
    QString key;
    ItemCountKeeper::Matches matches;
    std::function<qint64(SqliteTransaction&)> now;
};

// The day's bounds, in milliseconds, and the user's audience key.
struct Bounds {
    qint64 today;
    qint64 tomorrow;
    qint64 now;
    QString who;
    int limit;
};

Bounds boundsOf(const LocalStore::WidgetDay& day)
{
    return {day.todayStart.toMSecsSinceEpoch(), day.tomorrowStart.toMSecsSinceEpoch(), day.now.toMSecsSinceEpoch(),
            ItemColumns::audienceKey(day.userId), day.limit};
}

QList<Count> countsOf(const Bounds& b)
{
    const qint64 today = b.today, tomorrow = b.tomorrow;
    const QString who = b.who;
    return {
        {&WidgetListCounts::open, keyOf("open", earliest, tomorrow, who),
         [=](const ItemFacts& facts) { return dueIn(facts, earliest, tomorrow) && facts.concerns(who); },
         [=](SqliteTransaction& tx) { return DueTally::count(tx, dueCounted, earliest, tomorrow, who); }},
        {&WidgetListCounts::upcoming, keyOf("upcoming", tomorrow, latest, who),
         [=](const ItemFacts& facts) { return dueIn(facts, tomorrow, latest) && facts.concerns(who); },
         [=](SqliteTransaction& tx) { return DueTally::count(tx, dueCounted, tomorrow, latest, who); }},
        {&WidgetListCounts::doneToday, keyOf("done", today, tomorrow, who),
         [=](const ItemFacts& facts) {
             return facts.completedAt && *facts.completedAt >= today && *facts.completedAt < tomorrow
                 && (facts.isDone() || facts.repeats) && facts.concerns(who);
         },
         [=](SqliteTransaction& tx) { return count(tx.query(doneCount, today, tomorrow, who)); }},
        {&WidgetListCounts::unscheduled, keyOf("undated", 0, 0, who),
         [=](const ItemFacts& facts) { return facts.undated && facts.concerns(who); },
         [=](SqliteTransaction& tx) { return count(tx.query(undatedCount, who)); }},
    };
}

// The ids of the first rows of every list.
QSet<QString> listIds(SqliteTransaction& tx, const Bounds& b)
{
    QSet<QString> ids;
    collect(tx.query(dueList, earliest, b.today, b.who, b.limit), ids);
    collect(tx.query(dueList, b.today, b.tomorrow, b.who, b.limit), ids);
    collect(tx.query(dueList, b.tomorrow, latest, b.who, b.limit), ids);
    collect(tx.query(tipList, b.now, b.who), ids);
    collect(tx.query(doneList, b.today, b.tomorrow, b.who, b.limit), ids);
    collect(tx.query(undatedList, b.who, b.limit), ids);
    return ids;
}

void sortById(QList<Item>& items)
{
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.id > b.id; });
}

// What a read beside the window found: the lists' items and the counts made
// through the indexes.
struct ReadAside {
    QList<Item> items;
    WidgetListCounts counts;
    bool done = false;
};

}  // namespace local_store_widgets

LocalStore::WidgetItems LocalStore::widgetItems(const WidgetDay& day)
{
    using namespace local_store_widgets;
    const Bounds bounds = boundsOf(day);
    return database_->read([&](SqliteTransaction& tx) {
        const QSet<QString> ids = listIds(tx, bounds);
        WidgetItems result;
        for (const Count& kept : countsOf(bounds))
            result.counts.*kept.field = counts_->count(kept.key, kept.matches, [&] { return kept.now(tx); });
        // Rows decoded before are current (a commit drops the ones it
        // changed): only the others are read, so after an edit mostly the
        // edited row is.
        QStringList unread;
        for (const QString& id : ids) {
            if (std::optional<Item> item = decoded_->find(id))
                result.items.append(std::move(*item));
            else
                unread.append(id);
        }
        if (!unread.isEmpty()) {
            for (SqliteQuery rows = tx.query("SELECT id, payload FROM item WHERE id IN (SELECT value FROM json_each(?))",
                                             idArray(unread));
                 rows.next();)
                result.items.append(decoded_->take(rows.text(0), rows.blob(1)));
        }
        sortById(result.items);
        return result;
    });
}

QCoro::Task<std::optional<LocalStore::WidgetItems>> LocalStore::widgetItemsAside(WidgetDay day)
{
    using namespace local_store_widgets;
    // A large store's first counts of the day and its rows' first decoding
    // take the window's thread for milliseconds: they are made through the
    // reader's connection on a worker. The counts are kept from then on,
    // and later reads cost little here; unless an item changed meanwhile:
    // then, as in a small store, all is read here.
    const Bounds bounds = boundsOf(day);
    const QList<Count> counts = countsOf(bounds);
    const bool kept = std::all_of(counts.cbegin(), counts.cend(),
                                  [this](const Count& counted) { return counts_->keeps(counted.key); });
    StoreChangeCounter changes(this, {QStringLiteral("item")});
    const std::shared_ptr<SqliteDatabase> reader = !kept && path_
            && database_->read([](SqliteTransaction& tx) { return local_store_widgets::holdsAtLeast(tx, widgetsAsideFrom); })
        ? asideReader()
        : nullptr;
    if (reader) {
        auto found = std::make_shared<ReadAside>();
        std::function<void()> work = [reader, bounds, found] {
            try {
                reader->read([&](SqliteTransaction& tx) {
                    const QSet<QString> ids = listIds(tx, bounds);
                    for (const Count& counted : countsOf(bounds))
                        found->counts.*counted.field = counted.now(tx);
                    for (SqliteQuery rows = tx.query("SELECT payload FROM item WHERE id IN (SELECT value FROM json_each(?))",
                                                     idArray(QStringList(ids.begin(), ids.end())));
                         rows.next();)
                        found->items.append(StorePayload::decodeItem(rows.blob(0)));
                });
                found->done = true;
            } catch (const std::exception&) {
                // Read again on the window's connection.
            }
        };
        if (!co_await changes.aside(std::move(work)))
            co_return std::nullopt;
        if (found->done && changes.takeChangedItems().isEmpty()) {
            WidgetItems result{std::move(found->items), {}};
            for (const Count& counted : counts) {
                const qint64 value = found->counts.*counted.field;
                result.counts.*counted.field = counts_->count(counted.key, counted.matches, [value] { return value; });
            }
            sortById(result.items);
            co_return std::move(result);
        }
    }
    co_return widgetItems(day);
}

qint64 LocalStore::openDueCount(const QDateTime& end, const QString& userId)
{
    using namespace local_store_widgets;
    const qint64 last = end.toMSecsSinceEpoch();
    const QString who = ItemColumns::audienceKey(userId);
    return counts_->count(
        keyOf("badge", earliest, last, who),
        [=](const ItemFacts& facts) {
            return facts.dueAt && facts.isOpen() && *facts.dueAt <= last && facts.concerns(who);
        },
        [&] {
            return database_->read(
                [&](SqliteTransaction& tx) {
                    return DueTally::count(tx, local_store_widgets::openDueCounted, earliest, last + 1, who);
                });
        });
}
