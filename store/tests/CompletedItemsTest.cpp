#include "store/CompletedItems.h"

#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace completed_items_test {

Item doneAt(const char* id, const QDateTime& when)
{
    Item result = withStatus(item(QString::fromLatin1(id)), ItemStatus::done);
    result.completedAt = when;
    return result;
}

}  // namespace completed_items_test

using namespace completed_items_test;

// The day's count is the same whether the store counts it whole or takes
// what another read counted through the day's end: the completions after
// that end (a clock set back, a peer ahead of ours) are added, and a count
// made from another moment is not taken at all.
TEST(CompletedItems, ACountFromAnotherReadGivesTheSameTotal)
{
    auto store = memoryStore();
    const QDateTime since = at(10, 0);
    const QDateTime dayEnd = at(11, 0).addMSecs(-1);
    store->upsertItem(doneAt("yesterday", at(9, 20)));
    for (const char* id : {"a", "b", "c", "d"})
        store->upsertItem(doneAt(id, at(10, 8)));
    store->upsertItem(doneAt("e", at(10, 18)));
    store->upsertItem(doneAt("after the day", at(11, 7)));
    store->upsertItem(item(QStringLiteral("open")));

    struct Case {
        const char* name;
        std::optional<CompletedItems::Counted> counted;
        qint64 count;
    };
    const Case cases[] = {
        {"counted by the store", std::nullopt, 6},
        {"the day counted elsewhere", CompletedItems::Counted{since, dayEnd, 5}, 6},
        // What this read would have counted differently: the count it was given stands.
        {"a count the store would not make", CompletedItems::Counted{since, dayEnd, 40}, 41},
        {"counted from another moment", CompletedItems::Counted{at(9, 0), dayEnd, 40}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompletedItems::Summary summary = CompletedItems::read(*store, since, 3, c.counted);
        EXPECT_EQ(summary.count, c.count);
        ASSERT_EQ(summary.newest.size(), 3);
        EXPECT_EQ(summary.newest.first().id, QStringLiteral("after the day"));
        EXPECT_EQ(summary.newest.at(1).id, QStringLiteral("e"));
        // Equal moments come by the greater id.
        EXPECT_EQ(summary.newest.at(2).id, QStringLiteral("d"));
    }
    // Fewer than the rows asked for are all of them, whatever was counted.
    EXPECT_EQ(CompletedItems::read(*store, at(11, 0), 3, CompletedItems::Counted{at(11, 0), at(12, 0), 9}).count, 1);
}
