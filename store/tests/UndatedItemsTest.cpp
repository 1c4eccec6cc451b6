#include "store/UndatedItems.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "store/StoreMigrations.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace undated_items_test {

Item undated(const char* id, const char* spaceId, int createdDay, std::optional<QString> area = std::nullopt)
{
    Item result = item(QString::fromLatin1(id), QStringLiteral("Task"), 1, QString::fromLatin1(spaceId));
    result.createdAt = at(createdDay);
    if (area)
        result.place = ItemPlace{*area, std::nullopt, std::nullopt};
    return result;
}

}  // namespace undated_items_test

using namespace undated_items_test;

// Only open tasks without any date count, and only those that concern the
// user; the newest come first, the areas are counted in every space, and the
// days on which they were made reach back to the given moment.
TEST(UndatedItems, CountsTheUnscheduledTasksThatConcernTheUser)
{
    auto store = memoryStore();
    store->upsertItem(undated("a", "s1", 2, QStringLiteral("left")));
    store->upsertItem(undated("b", "s1", 5));
    store->upsertItem(undated("c", "s2", 5, QStringLiteral("right")));
    store->upsertItem(assignedTo(undated("d", "s2", 3), QStringLiteral("u1")));
    // Not counted: assigned to someone else only, dated, done.
    store->upsertItem(assignedTo(undated("e", "s1", 9), QStringLiteral("u2")));
    Item dated = undated("f", "s1", 9);
    dated.dueAt = at(20);
    store->upsertItem(dated);
    store->upsertItem(withStatus(undated("g", "s1", 9), ItemStatus::done));

    struct Case {
        const char* name;
        UndatedItems::Query query;
        qint64 count;
        QStringList newest;
    };
    const Case cases[] = {
        {"everywhere", {QStringLiteral("u1"), std::nullopt, std::nullopt, 3, {}, {}}, 4, {"c", "b", "d"}},
        {"one island", {QStringLiteral("u1"), std::nullopt, QStringLiteral("s1"), 3, {}, {}}, 2, {"b", "a"}},
        {"mine only", {QStringLiteral("u1"), QStringLiteral("u1"), std::nullopt, 3, {}, {}}, 1, {"d"}},
        {"someone else's own", {QStringLiteral("u2"), QStringLiteral("u2"), std::nullopt, 0, {}, {}}, 1, {}},
    };
    for (const Case& c : cases) {
        const UndatedItems::Summary summary = UndatedItems::read(*store, c.query);
        EXPECT_EQ(summary.count, c.count) << c.name;
        EXPECT_EQ(item_test::ids(summary.newest), c.newest) << c.name;
    }

    UndatedItems::Query query{QStringLiteral("u1"), std::nullopt, std::nullopt, 0, at(4), QTimeZone::utc()};
    const UndatedItems::Summary summary = UndatedItems::read(*store, query);
    const QHash<QString, QHash<QString, qint64>> areas{{"s1", {{"left", 1}, {"", 1}}}, {"s2", {{"right", 1}, {"", 1}}}};
    EXPECT_EQ(summary.areas, areas);
    EXPECT_EQ(summary.created, (QList<QDateTime>{at(5)}));
}

// Each day on which unscheduled tasks were made gives its latest creation
// time, once however many were made that day, the days told in the given
// zone; the times of the first day stand only from the given moment on.
TEST(UndatedItems, TellsEachDayOnWhichTasksWereMadeOnce)
{
    auto store = memoryStore();
    const QList<QDateTime> made{at(2, 22), at(3, 1), at(3, 8), at(3, 8), at(3, 23), at(5, 4), at(5, 21)};
    for (int i = 0; i < made.size(); ++i) {
        Item task = undated(qPrintable(QStringLiteral("t%1").arg(i)), "s1", 1);
        task.createdAt = made[i];
        store->upsertItem(task);
    }
    // Not among them: assigned to someone else only, dated, done.
    Item others = assignedTo(undated("o", "s1", 6), QStringLiteral("u2"));
    store->upsertItem(others);
    Item dated = undated("d", "s1", 7);
    dated.dueAt = at(20);
    store->upsertItem(dated);
    store->upsertItem(withStatus(undated("g", "s1", 8), ItemStatus::done));

    struct Case {
        const char* name;
        QDateTime since;
        QTimeZone zone;
        QList<QDateTime> days;
    };
    const QTimeZone ahead(3 * 3600);
    const QTimeZone behind(-5 * 3600);
    const Case cases[] = {
        {"days of UTC", at(1), QTimeZone::utc(), {at(2, 22), at(3, 23), at(5, 21)}},
        {"days three hours ahead", at(1), ahead, {at(3, 8), at(3, 23), at(5, 4), at(5, 21)}},
        {"days five hours behind", at(1), behind, {at(3, 1), at(3, 23), at(5, 4), at(5, 21)}},
        {"from a moment within a day", at(3, 8), QTimeZone::utc(), {at(3, 23), at(5, 21)}},
        {"from after the last", at(6), QTimeZone::utc(), {}},
    };
    for (const Case& c : cases) {
        UndatedItems::Query query{QStringLiteral("u1"), std::nullopt, std::nullopt, 0, c.since, c.zone};
        EXPECT_EQ(UndatedItems::read(*store, query).created, c.days) << c.name;
    }
}

// A file of an older build keeps the areas in the payloads only: opening it
// fills their column, past a payload that is not JSON, and later writes
// move an item's count from one area to another.
TEST(UndatedItems, AreasOfAnOlderFileAreCountedAfterItsMigration)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        SqliteDatabase db(path);
        StoreMigrations::run(db, QStringLiteral("v12-today-list"));
        db.write([](SqliteTransaction& tx) {
            for (const Item& row : {undated("a", "s1", 2, QStringLiteral("left")), undated("b", "s1", 3),
                                    undated("c", "s2", 4, QStringLiteral("left"))})
                tx.run("INSERT INTO item (id, spaceId, status, version, payload, undated)"
                       " VALUES (?, ?, 'open', 1, ?, 1)",
                       row.id, row.spaceId, StorePayload::encode(row));
            tx.run("INSERT INTO item (id, spaceId, status, version, payload, undated)"
                   " VALUES ('broken', 's1', 'open', 1, 'not json', 1)");
        });
    }
    auto store = LocalStore::open(path);
    const UndatedItems::Query query{QStringLiteral("u1"), std::nullopt, std::nullopt, 0, {}, {}};
    EXPECT_EQ(UndatedItems::read(*store, query).areas,
              (QHash<QString, QHash<QString, qint64>>{{"s1", {{"left", 1}, {"", 2}}}, {"s2", {{"left", 1}}}}));

    Item moved = undated("a", "s1", 2, QStringLiteral("house"));
    moved.version = 2;
    store->upsertItem(moved);
    EXPECT_EQ(UndatedItems::read(*store, query).areas,
              (QHash<QString, QHash<QString, qint64>>{{"s1", {{"house", 1}, {"", 2}}}, {"s2", {{"left", 1}}}}));
}
