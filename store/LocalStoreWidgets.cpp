// The reads of the widget snapshot: each of its lists through an index of
// the item columns (ItemColumns), cut to what the snapshot holds, and counted in
// full once a day, then kept from the changes (ItemCountKeeper); and the
// badge's count, kept the same way.
#include "store/LocalStore.h"

#include "store/DecodedItems.h"
#include "store/DueTally.h"
#include "store/ItemCountKeeper.h"
#include "store/ItemColumns.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <limits>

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

}  // namespace local_store_widgets

LocalStore::WidgetItems LocalStore::widgetItems(const WidgetDay& day)
{
    using namespace local_store_widgets;
    const qint64 today = day.todayStart.toMSecsSinceEpoch();
    const qint64 tomorrow = day.tomorrowStart.toMSecsSinceEpoch();
    const qint64 now = day.now.toMSecsSinceEpoch();
    const QString who = ItemColumns::audienceKey(day.userId);
    return database_->read([&](SqliteTransaction& tx) {
        QSet<QString> ids;
        collect(tx.query(dueList, earliest, today, who, day.limit), ids);
        collect(tx.query(dueList, today, tomorrow, who, day.limit), ids);
        collect(tx.query(dueList, tomorrow, latest, who, day.limit), ids);
        collect(tx.query(tipList, now, who), ids);
        collect(tx.query(doneList, today, tomorrow, who, day.limit), ids);
        collect(tx.query(undatedList, who, day.limit), ids);

        WidgetItems result;
        result.counts.open = counts_->count(
            keyOf("open", earliest, tomorrow, who),
            [=](const ItemFacts& facts) { return dueIn(facts, earliest, tomorrow) && facts.concerns(who); },
            [&] { return DueTally::count(tx, dueCounted, earliest, tomorrow, who); });
        result.counts.upcoming = counts_->count(
            keyOf("upcoming", tomorrow, latest, who),
            [=](const ItemFacts& facts) { return dueIn(facts, tomorrow, latest) && facts.concerns(who); },
            [&] { return DueTally::count(tx, dueCounted, tomorrow, latest, who); });
        result.counts.doneToday = counts_->count(
            keyOf("done", today, tomorrow, who),
            [=](const ItemFacts& facts) {
                return facts.completedAt && *facts.completedAt >= today && *facts.completedAt < tomorrow
                    && (facts.isDone() || facts.repeats) && facts.concerns(who);
            },
            [&] { return count(tx.query(doneCount, today, tomorrow, who)); });
        result.counts.unscheduled = counts_->count(
            keyOf("undated", 0, 0, who), [=](const ItemFacts& facts) { return facts.undated && facts.concerns(who); },
            [&] { return count(tx.query(undatedCount, who)); });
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
        std::sort(result.items.begin(), result.items.end(),
                  [](const Item& a, const Item& b) { return a.id > b.id; });
        return result;
    });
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
