#include "store/TodayLines.h"

#include "store/DueTally.h"
#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <utility>

namespace today_lines {

// The plain rows of the day ?1 to ?2 that a line holds, not done and due
// after ?4 (thirty minutes before the moment the line splits at), which are
// on now or next: not in the minute from ?3, concerning ?5, assigned to ?6
// when given (both as ItemColumns::audienceKey). The walk of the day's
// index starts at the later of ?1 and ?4, not at the day's start.
#define AHEAD                                                                                                         \
    " FROM item WHERE movable = 1 AND dueAt > max(?4, ?1 - 1) AND dueAt <= ?2"                                        \
    " AND NOT (dueAt >= ?3 AND dueAt < ?3 + 60000) AND status <> 'done'"                                              \
    " AND (audience IS NULL OR instr(audience, ?5) > 0)"                                                              \
    " AND (?6 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?6) > 0))"

// Counted from the due times' tallies (DueTally), with the viewer as ?11
// and the assignee as ?12: those not done, and those done.
#define PLAIN_TALLIED                                                                                                 \
    " AND movable = 1 AND (ifnull(audience, '') = '' OR instr(audience, ?11) > 0)"                                    \
    " AND (?12 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?12) > 0))"
const char* const plainOpen = "status IN ('open', 'archived')" PLAIN_TALLIED;
const char* const plainDone = "status = 'done'" PLAIN_TALLIED;
#undef PLAIN_TALLIED
// The rows the day's observation reads that are not plain (from their own
// index: the planner would walk the day's to the end of time), and the
// first ?7 plain rows ahead in the line's order (due time, then the greater
// id, as the day's items come).
const char* const items = "SELECT payload FROM item WHERE id IN ("
                          "SELECT id FROM item WHERE repeats = 1"
                          " UNION SELECT id FROM item INDEXED BY item_on_fixedDue WHERE dueAt >= ?1 AND movable = 0"
                          " UNION SELECT id FROM (SELECT id" AHEAD " ORDER BY dueAt, id DESC LIMIT ?7))"
                          " ORDER BY id DESC";
// From the completions' own index, which holds the island too: one walk
// of the day's completions gives both.
const char* const completed = "SELECT id, spaceId FROM item WHERE completedAt BETWEEN ?1 AND ?2";

#undef AHEAD

constexpr qint64 rowMSecs = 30 * 60 * 1000;

TodayLines::Completions completions(SqliteTransaction& tx, qint64 from, qint64 to)
{
    TodayLines::Completions done;
    QString lastSpace;
    for (SqliteQuery rows = tx.query(completed, from, to); rows.next();) {
        done.ids.append(rows.text(0));
        // A day's completions come mostly from a few islands, in runs.
        QString space = rows.text(1);
        if (done.spaces.isEmpty() || space != lastSpace) {
            done.spaces.insert(space);
            lastSpace = std::move(space);
        }
    }
    return done;
}

}  // namespace today_lines

TodayLines::Summary TodayLines::read(LocalStore& store, const Query& query)
{
    return read(store.database(), query);
}

TodayLines::Summary TodayLines::read(SqliteDatabase& database, const Query& query)
{
    const qint64 from = query.from.toMSecsSinceEpoch();
    const qint64 to = query.to.toMSecsSinceEpoch();
    const qint64 allDay = query.allDay.toMSecsSinceEpoch();
    const qint64 ahead = query.now.toMSecsSinceEpoch() - today_lines::rowMSecs;
    const QString who = ItemColumns::audienceKey(query.viewer);
    const std::optional<QString> assigned =
        query.assignee ? std::optional<QString>(ItemColumns::audienceKey(*query.assignee)) : std::nullopt;
    return database.read([&](SqliteTransaction& tx) {
        // The day's rows in a span, save those in the minute from ?3.
        const auto count = [&](const char* condition, qint64 spanFrom, qint64 spanUntil) {
            const qint64 inMinute = DueTally::count(tx, condition, std::max(spanFrom, allDay),
                                                    std::min(spanUntil, allDay + 60000), who, assigned);
            return DueTally::count(tx, condition, spanFrom, spanUntil, who, assigned) - inMinute;
        };
        const qint64 dayEnd = to + 1;
        const qint64 aheadFrom = std::clamp(ahead + 1, from, dayEnd);
        Summary summary;
        summary.ahead = count(today_lines::plainOpen, aheadFrom, dayEnd);
        summary.past = count(today_lines::plainOpen, from, aheadFrom) + count(today_lines::plainDone, from, dayEnd);
        qint64 plainAhead = 0;
        for (SqliteQuery rows = tx.query(today_lines::items, from, to, allDay, ahead, who, assigned, query.rows);
             rows.next();) {
            summary.items.append(StorePayload::decodeItem(rows.blob(0)));
            const Item& item = summary.items.last();
            // Only the rows ahead are plain among them.
            if (!item.recurrence && !item.startAt && !item.schedule)
                ++plainAhead;
        }
        summary.ahead -= plainAhead;
        if (query.completions) {
            Completions done = today_lines::completions(tx, from, to);
            summary.completedIds = std::move(done.ids);
            summary.completedSpaces = std::move(done.spaces);
        }
        return summary;
    });
}

TodayLines::Completions TodayLines::readCompletions(SqliteDatabase& database, const QDateTime& from,
                                                    const QDateTime& to)
{
    return database.read([&](SqliteTransaction& tx) {
        return today_lines::completions(tx, from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch());
    });
}
