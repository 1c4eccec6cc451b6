#include "store/LocalStore.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "store/tests/StoreFixtures.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace store_fixtures;
using namespace std::chrono_literals;

namespace store_change_counter_test {

// Commits several items in a row from the event loop, while an observer waits.
void commitBurst(LocalStore& store, const QStringList& ids)
{
    for (const QString& id : ids)
        store.upsertItem(item(id));
}

}  // namespace store_change_counter_test

using namespace store_change_counter_test;

// Every commit of a burst queues a wake-up; the waiting reader is resumed
// once, still gets a value for each commit, and keeps working afterwards.
TEST(StoreChangeCounter, BurstOfCommitsWakesTheWaitingReaderOnceAndKeepsEveryChange)
{
    auto store = memoryStore();
    LocalStore* raw = store.get();
    QTimer::singleShot(0, raw, [raw] { commitBurst(*raw, {"a", "b", "c"}); });
    QTimer::singleShot(50, raw, [raw] { commitBurst(*raw, {"d"}); });
    QList<QStringList> seen;
    auto watch = [&]() -> QCoro::Task<> {
        auto sequence = store->observeItems(LocalStore::Filter::all());
        auto it = co_await sequence.begin();
        seen.append(item_test::ids(*it));
        for (int i = 0; i < 4; ++i) {
            co_await ++it;
            seen.append(item_test::ids(*it));
        }
    };
    runTask(watch());
    const QStringList burst{"c", "b", "a"};
    EXPECT_EQ(seen, (QList<QStringList>{{}, burst, burst, burst, {"d", "c", "b", "a"}}));
}

// A reader dropped with wake-ups still queued (woken once, or not at all)
// leaves nothing behind that fires later; the store keeps serving others.
TEST(StoreChangeCounter, GeneratorDestroyedWithWakeUpsQueuedStaysQuiet)
{
    auto store = memoryStore();
    LocalStore* raw = store.get();
    QTimer::singleShot(0, raw, [raw] { commitBurst(*raw, {"a", "b"}); });
    auto wokenThenDropped = [&]() -> QCoro::Task<QStringList> {
        auto sequence = store->observeItems(LocalStore::Filter::all());
        auto it = co_await sequence.begin();
        co_await ++it;
        co_return item_test::ids(*it);
    };
    EXPECT_EQ(runTask(wokenThenDropped()), (QStringList{"b", "a"}));

    std::optional<QCoro::AsyncGenerator<QList<Item>>> idle(store->observeItems(LocalStore::Filter::all()));
    auto first = [&]() -> QCoro::Task<QStringList> { co_return item_test::ids(*co_await idle->begin()); };
    EXPECT_EQ(runTask(first()), (QStringList{"b", "a"}));
    commitBurst(*store, {"c", "d"});
    idle.reset();

    auto later = [&]() -> QCoro::Task<QStringList> {
        co_await QCoro::sleepFor(30ms);
        auto sequence = store->observeItems(LocalStore::Filter::all());
        auto it = co_await sequence.begin();
        co_return item_test::ids(*it);
    };
    EXPECT_EQ(runTask(later()), (QStringList{"d", "c", "b", "a"}));
}

// A long list is read a page at a time, the event loop running between the
// pages: the first value holds every row, and what changed while it was
// read (a row of a page already read, one of a page still to come, a new
// one, a removed one) is in the next.
TEST(StoreChangeCounter, ALongListIsReadInTurnsAndTheChangesMeanwhileFollow)
{
    auto store = memoryStore();
    QList<Item> many;
    for (int i = 0; i < 2500; ++i)
        many.append(item(QStringLiteral("i%1").arg(i, 4, 10, QLatin1Char('0'))));
    store->applyServerItems(many, {});
    LocalStore* raw = store.get();
    bool turned = false;
    QTimer::singleShot(0, raw, [raw, &turned] {
        turned = true;
        raw->upsertItem(item(QStringLiteral("i2499"), QStringLiteral("Read already")));
        raw->upsertItem(item(QStringLiteral("i0001"), QStringLiteral("Still to come")));
        raw->upsertItem(item(QStringLiteral("new")));
        raw->deleteItem(QStringLiteral("i0000"));
    });
    auto watch = [&]() -> QCoro::Task<std::pair<QList<Item>, QList<Item>>> {
        auto sequence = store->observeItems(LocalStore::Filter::all());
        auto it = co_await sequence.begin();
        const QList<Item> first = *it;
        co_await ++it;
        co_return std::pair{first, *it};
    };
    const auto [first, next] = runTask(watch());
    EXPECT_TRUE(turned) << "the event loop ran during the first read";
    // The removed row is gone from the first value when its page came after.
    EXPECT_GE(first.size(), 2499);
    EXPECT_LE(first.size(), 2500);
    EXPECT_FALSE(item_test::ids(first).contains(QStringLiteral("new"))) << "above the pages read by then";
    ASSERT_EQ(next.size(), 2500);
    EXPECT_EQ(next.first().id, QStringLiteral("new"));
    EXPECT_EQ(next.at(1).title, QStringLiteral("Read already"));
    EXPECT_EQ(next.last().id, QStringLiteral("i0001"));
    EXPECT_EQ(next.last().title, QStringLiteral("Still to come"));
    const QStringList ids = item_test::ids(next);
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend()));

}
