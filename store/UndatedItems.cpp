#include "store/UndatedItems.h"

#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QTimeZone>

#include <limits>

namespace undated_items {

// Every condition of a read: undated, concerning ?1, assigned to ?2 when
// given (both as ItemColumns::audienceKey).
#define UNDATED_ROWS                                                                                                  \
    " FROM item WHERE undated = 1 AND (audience IS NULL OR instr(audience, ?1) > 0)"                                 \
    " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))"

const char* const newest = "SELECT payload" UNDATED_ROWS " AND (?3 IS NULL OR spaceId = ?3)"
                           " ORDER BY createdAt DESC, id DESC LIMIT ?4";
// From the areas' tally the store's triggers keep of the undated rows.
const char* const areas = "SELECT spaceId, area, sum(n) FROM area_tally"
                          " WHERE (audience = '' OR instr(audience, ?1) > 0)"
                          " AND (?2 IS NULL OR (assigned IS NOT NULL AND instr(assigned, ?2) > 0))"
                          " GROUP BY 1, 2 HAVING sum(n) > 0";
// The latest creation time from ?3 up to ?4, through the undated rows'
// index of creation times: one step of the walk back over the days.
const char* const latestCreated = "SELECT createdAt" UNDATED_ROWS " AND createdAt >= ?3 AND createdAt < ?4"
                                  " ORDER BY createdAt DESC LIMIT 1";

#undef UNDATED_ROWS

// From the newest day back to `since`, one read per day that has items.
QList<QDateTime> createdDays(SqliteTransaction& tx, const QString& who, const std::optional<QString>& assigned,
                             const QDateTime& since, const QTimeZone& zone)
{
    QList<QDateTime> days;
    const qint64 from = since.toMSecsSinceEpoch();
    qint64 before = std::numeric_limits<qint64>::max();
    while (before > from) {
        SqliteQuery latest = tx.query(latestCreated, who, assigned, from, before);
        if (!latest.next())
            break;
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(latest.integer(0), QTimeZone::utc());
        days.prepend(at);
        before = at.toTimeZone(zone).date().startOfDay(zone).toMSecsSinceEpoch();
    }
    return days;
}

}  // namespace undated_items

UndatedItems::Summary UndatedItems::read(LocalStore& store, const Query& query)
{
    const QString who = ItemColumns::audienceKey(query.userId);
    const std::optional<QString> assigned =
        query.assignee ? std::optional<QString>(ItemColumns::audienceKey(*query.assignee)) : std::nullopt;
    return store.database().read([&](SqliteTransaction& tx) {
        Summary summary;
        if (query.newest > 0) {
            for (SqliteQuery rows = tx.query(undated_items::newest, who, assigned, query.spaceId, query.newest);
                 rows.next();)
                summary.newest.append(StorePayload::decodeItem(rows.blob(0)));
        }
        for (SqliteQuery rows = tx.query(undated_items::areas, who, assigned); rows.next();)
            summary.areas[rows.text(0)].insert(rows.isNull(1) ? QString() : rows.text(1), rows.integer(2));
        // Every row counted lies in one area: the count is their sum, not
        // a second walk of every undated row.
        for (auto space = summary.areas.cbegin(); space != summary.areas.cend(); ++space) {
            if (query.spaceId && space.key() != *query.spaceId)
                continue;
            for (const qint64 inArea : space.value())
                summary.count += inArea;
        }
        if (query.createdSince.isValid()) {
            const QTimeZone zone = query.createdZone.isValid() ? query.createdZone : QTimeZone::systemTimeZone();
            summary.created = undated_items::createdDays(tx, who, assigned, query.createdSince, zone);
        }
        return summary;
    });
}
