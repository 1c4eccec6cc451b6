#include "store/ItemListCounts.h"
#include "store/ItemColumns.h"
#include "store/LocalStore.h"
#include "store/StoreMigrations.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace item_list_counts_test {

const QString me = QStringLiteral("me");

// Items of every kind the lists tell apart, in two spaces: important,
// dated, undated, a note without a date (in no dated or undated list),
// assigned to me or to someone else, done and archived ones.
QList<Item> population()
{
    QList<Item> items;
    for (int i = 0; i < 24; ++i) {
        Item made = item(QStringLiteral("i%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Task"), 1,
                         i % 3 == 0 ? QStringLiteral("s2") : QStringLiteral("s1"));
        if (i % 4 == 0)
            made.important = true;
        if (i % 5 == 1)
            made.dueAt = at(3 + i % 7);
        if (i % 6 == 2)
            made.type = ItemType::note;
        if (i % 7 == 3)
            made.assignees = QList<Assignee>{{Assignee::Kind::user, me}};
        if (i % 7 == 4)
            made.assigneeId = QStringLiteral("other");
        if (i % 8 == 5)
            made.status = ItemStatus::done;
        if (i % 11 == 6)
            made.status = ItemStatus::archived;
        items.append(made);
    }
    return items;
}

// What SmartList::matches says of the stored items, list by list and space
// by space (a space's count being its items not done).
void expectCountsOf(const ItemListCounts& counts, const QList<Item>& items)
{
    for (const SmartList list : SmartList::allCases()) {
        const qint64 expected = std::count_if(items.begin(), items.end(),
                                              [&](const Item& item) { return list.matches(item, me); });
        EXPECT_EQ(counts.list(list), expected) << list.rawValue().toStdString();
    }
    QHash<QString, qint64> spaces;
    for (const Item& item : items) {
        if (!item.isDone())
            ++spaces[item.spaceId];
    }
    EXPECT_EQ(counts.spaces(), spaces);
}

}  // namespace item_list_counts_test

using namespace item_list_counts_test;

// Counted from the columns, the counts are the smart lists' own; kept from
// the changes of later commits (new, edited, completed, moved, deleted
// items), they stay equal to a fresh count.
TEST(ItemListCounts, CountedFromTheColumnsAndKeptFromChangesTheyMatchTheSmartLists)
{
    auto store = memoryStore();
    QList<Item> items = population();
    for (const Item& made : items)
        store->upsertItem(made);
    ItemListCounts kept = store->itemListCounts(me);
    expectCountsOf(kept, items);
    QObject::connect(store.get(), &LocalStore::itemsChanged, [&kept](const ItemChanges& changes) { kept.apply(changes); });

    Item& completed = items[0];
    completed.status = ItemStatus::done;
    completed.version = 2;
    Item& moved = items[1];
    moved.spaceId = QStringLiteral("s3");
    moved.important = true;
    moved.version = 2;
    Item& dated = items[2];
    dated.type = ItemType::task;
    dated.dueAt = at(20);
    dated.assignees = QList<Assignee>{{Assignee::Kind::user, me}};
    dated.version = 2;
    for (const Item& changed : {completed, moved, dated})
        store->upsertItem(changed);
    const Item added = item(QStringLiteral("new"));
    store->upsertItem(added);
    items.append(added);
    store->deleteItem(items[3].id);
    items.removeAt(3);

    expectCountsOf(kept, items);
    expectCountsOf(store->itemListCounts(me), items);
    // Without a signed-in user nothing is assigned to "me".
    EXPECT_EQ(store->itemListCounts(std::nullopt).list(SmartList::assignedToMe), 0);
}

// A file of the build before these columns gets them filled from the
// payloads when it opens.
TEST(ItemListCounts, AnOlderFileCountsItsImportantAndAssignedItemsOnceMigrated)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        SqliteDatabase db(path);
        StoreMigrations::run(db, QStringLiteral("v9-item-remind"));
        db.write([](SqliteTransaction& tx) {
            Item flagged = item(QStringLiteral("flagged"));
            flagged.important = true;
            flagged.assignees = QList<Assignee>{{Assignee::Kind::user, me}};
            const ItemColumns row = ItemColumns::of(flagged);
            tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload, undated)"
                   " VALUES (?, ?, ?, NULL, 1, ?, ?)",
                   row.id, row.spaceId, row.status, row.payload, row.undated);
        });
    }
    auto store = LocalStore::open(path);
    const ItemListCounts counts = store->itemListCounts(me);
    EXPECT_EQ(counts.list(SmartList::important), 1);
    EXPECT_EQ(counts.list(SmartList::assignedToMe), 1);
    EXPECT_EQ(counts.list(SmartList::all), 1);
}

// The islands' tallies follow every way the store writes its rows: an edit
// queued with its optimistic row, an island's items removed, the store
// emptied for a resync.
TEST(ItemListCounts, TheTalliesFollowQueuedEditsRemovedIslandsAndAResync)
{
    auto store = memoryStore();
    QList<Item> items = population();
    for (const Item& made : items)
        store->upsertItem(made);
    Item edited = items[1];
    edited.status = ItemStatus::done;
    edited.important = true;
    edited.spaceId = QStringLiteral("s3");
    edited.version = 2;
    store->enqueue(QStringLiteral("m1"), edited.id, "{}", edited, false);
    items[1] = edited;
    store->enqueue(QStringLiteral("m2"), items[2].id, "{}", std::nullopt, true);
    items.removeAt(2);
    expectCountsOf(store->itemListCounts(me), items);

    store->deleteItemsOfSpaces({QStringLiteral("s2")});
    items.removeIf([](const Item& item) { return item.spaceId == QStringLiteral("s2"); });
    expectCountsOf(store->itemListCounts(me), items);

    store->resetForResync();
    expectCountsOf(store->itemListCounts(me), {});
}
