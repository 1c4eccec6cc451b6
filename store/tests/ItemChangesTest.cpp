#include "store/LocalStore.h"
#include "store/tests/StoreFixtures.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>

#include <QtCore/QTimer>

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace item_changes_test {

// Every itemsChanged of the store, in order.
struct Recorder {
    QList<ItemChanges> seen;
    explicit Recorder(LocalStore& store)
    {
        QObject::connect(&store, &LocalStore::itemsChanged, [this](const ItemChanges& changes) { seen.append(changes); });
    }
    ItemChanges last() const { return seen.isEmpty() ? ItemChanges() : seen.last(); }
};

Item due(Item item, const QDateTime& dueAt)
{
    item.dueAt = dueAt;
    return item;
}

}  // namespace item_changes_test

using namespace item_changes_test;

// Each write names its rows with their columns before and after: a new row
// has no before, a deleted one no after, a replaced one (a queued edit) its
// old columns, and a row written twice in one commit appears once.
TEST(ItemChanges, ACommitNamesEachChangedRowWithItsColumnsBeforeAndAfter)
{
    auto store = memoryStore();
    Recorder recorder(*store);

    store->upsertItem(due(item("a"), at(3)));
    ASSERT_EQ(recorder.seen.size(), 1);
    ItemChange added = recorder.last().value(0);
    EXPECT_EQ(added.id, "a");
    EXPECT_FALSE(added.before);
    ASSERT_TRUE(added.after);
    EXPECT_EQ(added.after->dueAt, at(3).toMSecsSinceEpoch());
    EXPECT_EQ(added.after->status, "open");

    store->upsertItem(withStatus(due(item("a", "Task", 2), at(3)), ItemStatus::done));
    const ItemChange done = recorder.last().value(0);
    ASSERT_TRUE(done.before && done.after);
    EXPECT_EQ(done.before->status, "open");
    EXPECT_EQ(done.after->status, "done");

    store->enqueue("m1", "a", "{}", withStatus(due(item("a", "Task", 2), at(5)), ItemStatus::open), false);
    ASSERT_EQ(recorder.last().size(), 1) << "the replaced row appears once";
    const ItemChange replaced = recorder.last().value(0);
    ASSERT_TRUE(replaced.before && replaced.after);
    EXPECT_EQ(replaced.before->status, "done");
    EXPECT_EQ(replaced.after->dueAt, at(5).toMSecsSinceEpoch());

    store->upsertItem(item("a", "Older", 1));
    EXPECT_EQ(recorder.seen.size(), 3) << "a refused lower version changes nothing";

    store->deleteItem("a");
    const ItemChange gone = recorder.last().value(0);
    EXPECT_TRUE(gone.before);
    EXPECT_TRUE(gone.isDeletion());

    store->upsertItem(item("b"));
    store->upsertItem(item("c"));
    store->deleteItemsOfSpaces({"s1"});
    EXPECT_EQ(recorder.last().size(), 2);
}

TEST(ItemChanges, ARolledBackWriteTellsNothingAndTheNextCommitOnlyItsOwn)
{
    auto store = memoryStore();
    Recorder recorder(*store);
    EXPECT_THROW(store->database().write([](SqliteTransaction& tx) {
        LocalStore::upsertItemRow(item("x"), tx);
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_TRUE(recorder.seen.isEmpty());
    store->upsertItem(item("y"));
    ASSERT_EQ(recorder.seen.size(), 1);
    ASSERT_EQ(recorder.last().size(), 1);
    EXPECT_EQ(recorder.last().value(0).id, "y");
}

// The observation merges the changed rows into the list it holds: after a
// burst of insertions, moves out of and into the filter, and deletions, it
// gives what a fresh read gives, for every kind of filter.
TEST(ItemChanges, AnObservedListFollowsTheChangedRowsAsAFreshReadWould)
{
    const QList<LocalStore::Filter> filters{LocalStore::Filter::all(), LocalStore::Filter::open(),
                                            LocalStore::Filter::space("s2")};
    for (const LocalStore::Filter& filter : filters) {
        SCOPED_TRACE(int(filter.kind()));
        auto store = memoryStore();
        for (int i = 0; i < 20; ++i)
            store->upsertItem(item(QStringLiteral("i%1").arg(i, 2, 10, QLatin1Char('0')), "Task", 1,
                                   i % 2 ? QStringLiteral("s1") : QStringLiteral("s2")));
        LocalStore* raw = store.get();
        QTimer::singleShot(0, raw, [raw] {
            raw->upsertItem(item("i25", "New", 1, "s2"));
            raw->upsertItem(withStatus(item("i04", "Done", 2, "s2"), ItemStatus::done));
            raw->upsertItem(item("i03", "Moved", 2, "s2"));
            raw->upsertItem(item("i06", "Moved away", 2, "s1"));
            raw->deleteItem("i10");
            raw->deleteItem("i00");
        });
        QList<Item> last;
        auto watch = [&]() -> QCoro::Task<> {
            auto sequence = store->observeItems(filter);
            auto it = co_await sequence.begin();
            co_await ++it;
            last = *it;
        };
        runTask(watch());
        EXPECT_EQ(last, store->items(filter));
    }
}
