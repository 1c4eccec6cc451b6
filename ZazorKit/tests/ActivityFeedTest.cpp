/*
 * Checks that grouping folds activity entries only when they are adjacent and share both item and
 * author.
 */
#include "ZazorKit/tasks/ActivityFeed.h"

#include <gtest/gtest.h>

namespace activity_feed_tests {

ActivityEntry entry(const char* key, const char* itemId, std::optional<QString> by)
{
    ActivityEntry result;
    result.key = QString::fromLatin1(key);
    result.itemId = QString::fromLatin1(itemId);
    result.by = by;
    return result;
}

// Reduces each group to its entry's key and its count, so that an expectation can be written as a
// short list of pairs.
QList<std::pair<QString, int>> runs(const QList<ActivityFeed::Group>& groups)
{
    QList<std::pair<QString, int>> result;
    for (const auto& group : groups)
        result.append({group.entry.key, group.count});
    return result;
}

TEST(ActivityFeedTest, FoldsNeighboursOnly)
{
    const QString ann = QStringLiteral("ann");
    using Runs = QList<std::pair<QString, int>>;
    // k1 and k2 fold into a group of 2 that keeps the first key. k4 has the same item and author
    // as k1, yet k3 lies between them, so it starts a group of its own.
    EXPECT_EQ(runs(ActivityFeed::group({entry("k1", "1", ann), entry("k2", "1", ann),
                                        entry("k3", "2", ann), entry("k4", "1", ann)})),
              Runs({{"k1", 2}, {"k3", 1}, {"k4", 1}}));
    EXPECT_EQ(runs(ActivityFeed::group({entry("k1", "1", std::nullopt), entry("k2", "1", ann)})),
              Runs({{"k1", 1}, {"k2", 1}}));
    // Two entries without an author count as having the same one.
    EXPECT_EQ(runs(ActivityFeed::group({entry("k1", "1", std::nullopt), entry("k2", "1", std::nullopt)})),
              Runs({{"k1", 2}}));
    EXPECT_EQ(runs(ActivityFeed::group({entry("k1", "1", ann), entry("k2", "1", QStringLiteral("bob"))})),
              Runs({{"k1", 1}, {"k2", 1}}));
    EXPECT_TRUE(ActivityFeed::group({}).isEmpty());
}

} // namespace activity_feed_tests
