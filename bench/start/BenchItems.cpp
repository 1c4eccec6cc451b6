#include "bench/start/BenchItems.h"

#include "api/records/Space.h"
#include "store/ItemColumns.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <algorithm>
#include <stdexcept>

Item BenchItems::task(int i, const Shape& shape, const QString& spaceId, const QString& userId, const QDateTime& now)
{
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
    if (i < shape.doneToday) {
        const QDateTime morning = QDateTime(now.toLocalTime().date(), QTime(0, 0)).toUTC();
        const qint64 span = std::max<qint64>(1, morning.msecsTo(now) - 1000);
        item.status = ItemStatus::done;
        item.completedAt = now.addMSecs(-1 - span * i / std::max(1, shape.doneToday));
    } else if (i - shape.doneToday < shape.recentDays) {
        item.createdAt = item.updatedAt = now.addDays(-(i - shape.doneToday));
    }
    return item;
}

void BenchItems::fill(SqliteDatabase& database, const Shape& shape)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    database.write([&](SqliteTransaction& tx) {
        QString spaceId;
        QString userId;
        for (SqliteQuery spaces = tx.query("SELECT payload FROM space ORDER BY position LIMIT 1"); spaces.next();) {
            const Space space = StorePayload::decodeSpace(spaces.blob(0));
            spaceId = space.id;
            userId = space.owner.id;
        }
        if (spaceId.isEmpty())
            throw std::runtime_error("the guest workspace has no island");
        for (int i = 0; i < shape.count; ++i) {
            const ItemColumns row = ItemColumns::of(task(i, shape, spaceId, userId, now));
            tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload, dueAt, completedAt,"
                   " createdAt, undated, movable, repeats, audience) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row.id, row.spaceId, row.status, row.assigneeId, row.version, row.payload, row.dueAt,
                   row.completedAt, row.createdAt, row.undated, row.movable, row.repeats, row.audience);
        }
    });
}
