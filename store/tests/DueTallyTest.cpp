/*
 * Checks DueTally's counts against a plain count over the item table, which serves as the
 * reference. Seeded random items are written, changed and deleted through a store, or put into an
 * older file that is then opened, and after each stage expectCountsAsWalked() compares both counts
 * for every pairing of condition and span. A last test fixes by hand how one span is cut into
 * walked ends, quarters and days.
 */
#include "store/DueTally.h"
#include "store/ItemColumns.h"
#include "store/StoreMigrations.h"
#include "store/StorePayload.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace store_fixtures;

namespace due_tally_test {

constexpr qint64 minute = 60 * 1000;
constexpr qint64 quarter = DueTally::quarterMSecs;
constexpr qint64 day = DueTally::dayMSecs;

// Noon of 10 March 2025 in UTC.
const qint64 noon = QDateTime(QDate(2025, 3, 10), QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch();

// Conditions of the forms the store's reads count by.
struct Condition {
    const char* name;
    // Numbers its parameters from ?11, the places at which walked() binds the viewer, assignee and
    // space.
    const char* sql;
    std::optional<QString> viewer, assignee, spaceId;
};
// A row without an audience is seen by everyone. A null ?12 or ?13 switches its test off. The ids
// are passed between bars so that instr matches whole ones: "|u1|" is not found in "|u10|".
#define CONCERNS                                                                                                      \
    "(ifnull(audience, '') = '' OR instr(audience, ?11) > 0) AND (?12 IS NULL OR (assigned IS NOT NULL"               \
    " AND instr(assigned, ?12) > 0)) AND (?13 IS NULL OR spaceId = ?13)"
const char* const openRows = "status = 'open' AND " CONCERNS;
const char* const plainNotDone = "status IN ('open', 'archived') AND movable = 1 AND " CONCERNS;
const char* const plainDone = "status = 'done' AND movable = 1 AND " CONCERNS;
#undef CONCERNS
const Condition conditions[] = {
    {"open, everyone's", openRows, QStringLiteral("|u1|"), std::nullopt, std::nullopt},
    {"open, assigned to u1", openRows, QStringLiteral("|u1|"), QStringLiteral("|u1|"), std::nullopt},
    {"open in s2, seen by u2", openRows, QStringLiteral("|u2|"), std::nullopt, QStringLiteral("s2")},
    {"plain, not done", plainNotDone, QStringLiteral("|u1|"), std::nullopt, std::nullopt},
    {"plain, done, in s1", plainDone, QStringLiteral("|u1|"), std::nullopt, QStringLiteral("s1")},
};

// Spans ending inside and on quarters and days, shorter than a quarter,
// from before every due time, and reaching before the epoch.
const std::pair<qint64, qint64> spans[] = {
    {DueTally::beforeAll, noon},
    {DueTally::beforeAll, noon + 7 * minute + 13},
    {noon + 7 * minute, noon + 9 * minute},
    {noon - quarter, noon + quarter},
    {noon - 12 * 60 * minute, noon + 12 * 60 * minute},
    {noon + 3 * minute, noon + day + 5 * minute},
    {noon - 3 * day - 1, noon + 2 * day + 1},
    {-day, 2 * quarter + 1},
    {noon, noon},
    {noon + day, noon},
};

// The span is half-open, so a row due exactly at `until` is left out, and rows without a due time
// match no span. A span that ends before it starts counts 0.
qint64 walked(LocalStore& store, const Condition& c, qint64 from, qint64 until)
{
    return store.database().read([&](SqliteTransaction& tx) {
        const QByteArray sql = QByteArray("SELECT count(*) FROM item WHERE dueAt >= ?1 AND dueAt < ?2 AND (") + c.sql
            + ")";
        // The eight zeros fill ?3 to ?10, which the conditions do not use, so that the viewer
        // lands on ?11.
        SqliteQuery rows = tx.query(sql.constData(), from, until, 0, 0, 0, 0, 0, 0, 0, 0, c.viewer, c.assignee,
                                    c.spaceId);
        // count(*) gives a row even for an empty table, so -1 can only mean that the query itself
        // gave none.
        return rows.next() ? rows.integer(0) : -1;
    });
}

qint64 tallied(LocalStore& store, const Condition& c, qint64 from, qint64 until)
{
    return store.database().read([&](SqliteTransaction& tx) {
        return DueTally::count(tx, c.sql, from, until, c.viewer, c.assignee, c.spaceId);
    });
}

// Five conditions by ten spans make 50 comparisons a call; `when` tells in a failure which stage
// of the test it belongs to.
void expectCountsAsWalked(LocalStore& store, const char* when)
{
    for (const Condition& c : conditions) {
        for (const auto& [from, until] : spans) {
            EXPECT_EQ(tallied(store, c, from, until), walked(store, c, from, until))
                << when << ": " << c.name << " from " << from << " until " << until;
        }
    }
}

// Due times around noon: on and off the quarters and days, a few before the
// epoch, some with no due time at all.
Item randomItem(std::mt19937& random, int n)
{
    Item result = item(QStringLiteral("i%1").arg(n), QStringLiteral("Task"), 1,
                       random() % 3 == 0 ? QStringLiteral("s2") : QStringLiteral("s1"));
    // One kind in ten has no due time, one falls in the two days up to the epoch, one lies exactly
    // on a quarter from 11:00 to 13:00, and the rest spread over four days either side of noon.
    // The casts to qint64 come before the subtraction, which would wrap around in the generator's
    // unsigned type.
    const int kind = int(random() % 10);
    if (kind == 0)
        result.dueAt.reset();
    else if (kind == 1)
        result.dueAt = QDateTime::fromMSecsSinceEpoch(-qint64(random() % (2 * day)), QTimeZone::utc());
    else if (kind == 2)
        result.dueAt = QDateTime::fromMSecsSinceEpoch(noon + (qint64(random() % 9) - 4) * quarter, QTimeZone::utc());
    else
        result.dueAt = QDateTime::fromMSecsSinceEpoch(noon + qint64(random() % (8 * day)) - 4 * day,
                                                      QTimeZone::utc());
    result.status = std::array{ItemStatus::open, ItemStatus::done, ItemStatus::archived}[random() % 3];
    if (random() % 4 == 0)
        result = assignedTo(result, random() % 2 ? QStringLiteral("u1") : QStringLiteral("u2"));
    if (random() % 5 == 0)
        result.recurrence = Recurrence{};
    return result;
}

// Clears both the list and the single id, so that neither still names someone.
Item withoutAssignees(Item item)
{
    item.assignees.reset();
    item.assigneeId.reset();
    return item;
}

}  // namespace due_tally_test

using namespace due_tally_test;

// Whatever is written, moved or deleted, the tallies count what a walk of
// the items counts.
TEST(DueTally, CountsWhatAWalkOfTheItemsCounts)
{
    auto store = memoryStore();
    // A fixed seed draws the same items and changes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    QList<Item> items;
    for (int n = 0; n < 400; ++n) {
        items.append(randomItem(random, n));
        store->upsertItem(items.last());
    }
    expectCountsAsWalked(*store, "written");

    for (int change = 0; change < 300; ++change) {
        Item& item = items[int(random() % items.size())];
        // The deleted item stays in the list, so a later round may pick it and write it anew,
        // which also covers an insert after a delete.
        if (random() % 6 == 0) {
            store->deleteItem(item.id);
            continue;
        }
        // Now and then only its title changes, which moves no count, or
        // only whom it is assigned to, or only its island.
        const qint64 version = item.version + 1;
        const int kind = int(random() % 6);
        if (kind == 0) {
            item.title = QStringLiteral("Renamed");
        } else if (kind == 1) {
            // Flips between assigned and unassigned, so that the tallies are tested in both
            // directions.
            item = item.allAssignees().isEmpty() ? assignedTo(item, QStringLiteral("u2")) : withoutAssignees(item);
        } else if (kind == 2) {
            item.spaceId = item.spaceId == QLatin1String("s1") ? QStringLiteral("s2") : QStringLiteral("s1");
        } else {
            // randomItem() builds a whole new item with the id "i0" and a version of its own, so
            // the id is put back here and the version below.
            const QString id = item.id;
            item = randomItem(random, 0);
            item.id = id;
        }
        item.version = version;
        store->upsertItem(item);
    }
    expectCountsAsWalked(*store, "changed");
    // Equal counts alone would not show rows left at zero, since they add nothing to a sum.
    const qint64 idle = store->database().read([](SqliteTransaction& tx) {
        SqliteQuery rows = tx.query("SELECT count(*) FROM due_tally WHERE n <= 0");
        return rows.next() ? rows.integer(0) : -1;
    });
    EXPECT_EQ(idle, 0) << "a tally's row that counts nothing is removed";

    // Every item lives in one of these two spaces, so all counts must now come to 0; a tally left
    // behind would show.
    store->deleteItemsOfSpaces({QStringLiteral("s1"), QStringLiteral("s2")});
    expectCountsAsWalked(*store, "emptied");
}

// A file of an older build gets its tallies from the items it holds.
TEST(DueTally, AnOlderFileIsTalliedOnOpening)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    std::mt19937 random(11);
    {
        // The inner block closes this connection before LocalStore opens the same file.
        SqliteDatabase db(path);
        StoreMigrations::run(db, QStringLiteral("v16-today-order"));
        db.write([&](SqliteTransaction& tx) {
            for (int n = 0; n < 200; ++n) {
                const ItemColumns row = ItemColumns::of(randomItem(random, n));
                // The rows go in by plain SQL, not through LocalStore, which first meets them when
                // it opens the file below.
                tx.run("INSERT INTO item (id, spaceId, status, version, payload, dueAt, movable, audience, assigned)"
                       " VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
                       row.id, row.spaceId, row.status, row.payload, row.dueAt, row.movable, row.audience,
                       row.assigned);
            }
        });
    }
    auto store = LocalStore::open(path);
    expectCountsAsWalked(*store, "migrated");
}

TEST(DueTally, SplitsASpanIntoWalkedEndsQuartersAndDays)
{
    // From 09:40 on the 10th to 00:20 on the 12th: walked 09:40–09:45 and
    // 00:15–00:20, quarters to midnight and from it, one whole day.
    const qint64 dayStart = noon - 12 * 60 * minute;
    const qint64 from = dayStart + 9 * 60 * minute + 40 * minute;
    const qint64 until = dayStart + 2 * day + 20 * minute;
    // The pieces must add up to the span of 38 h 40 min: 5 minutes walked, 57 quarters from 09:45
    // to midnight, one day, one quarter to 00:15 and 5 minutes walked.
    const DueTally::Parts parts = DueTally::parts(from, until);
    const qint64 q = quarter;
    // Upper bounds are exclusive, and quarters and days are given as indexes counted from the
    // epoch. The divisions leave no remainder, as each time divided lies on a boundary of its
    // unit.
    const DueTally::Parts expected{from,
                                   from + 5 * minute,
                                   until - 5 * minute,
                                   until,
                                   (from + 5 * minute) / q,
                                   (dayStart + day) / q,
                                   (dayStart + 2 * day) / q,
                                   (until - 5 * minute) / q,
                                   dayStart / day + 1,
                                   dayStart / day + 2};
    EXPECT_EQ(parts, expected);
}
