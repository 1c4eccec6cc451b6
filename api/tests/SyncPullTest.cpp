/*
 * Decodes a sync page and a generic item page from JSON and writes them back. A test starts from a
 * well-formed object built around itemJson, changes one part of it, and compares the decoded
 * fields or the failure text, which names the kind of error and the path to the bad value.
 */
#include "api/records/Page.h"
#include "api/records/SyncPull.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace record_json_checks;

namespace sync_pull_test {

const char* const itemJson = R"({"id":"i1","spaceId":"s1","type":"note","title":"N","status":"open",
 "createdBy":"u","createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-01T00:00:00.000Z","version":2})";

QJsonObject pull(const QJsonArray& items)
{
    QJsonObject json = objectOf(R"({"deleted":["i9"],"spaces":[{"id":"s1","ownOnly":true}],"cursor":"c2",
                                    "more":false})");
    json.insert(QStringLiteral("items"), items);
    return json;
}

}  // namespace sync_pull_test

using namespace sync_pull_test;

TEST(SyncPullJson, PageReadsWholeOrNotAtAll)
{
    const QJsonObject json = pull({objectOf(itemJson)});
    const SyncPull page = SyncPull::fromJson(json);
    // Nothing is dropped on the way in, and since json has no resync key, the round trip below
    // also requires toJson to leave an unset resync out.
    EXPECT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.deleted, QStringList{"i9"});
    EXPECT_EQ(page.spaces, (QList<SyncSpace>{{"s1", true}}));
    EXPECT_FALSE(page.resync);
    EXPECT_EQ(text(page.toJson()), text(json));
    EXPECT_TRUE(SyncPull::fromJson(with(json, "resync", true)).resync.value());

    QJsonObject badItem = objectOf(itemJson);
    badItem.insert(QStringLiteral("status"), QStringLiteral("paused"));
    // The first item is readable, yet the bad second one (index 1) fails the whole page instead of
    // being skipped.
    EXPECT_EQ(failureOf<SyncPull>(pull({objectOf(itemJson), badItem})), "dataCorrupted at items.Index 1.status");
    // An unreadable repeat fails the page too: the item is not kept without it.
    QJsonObject badRepeat = objectOf(itemJson);
    badRepeat.insert(QStringLiteral("recurrence"), objectOf(R"({"freq":"hourly"})"));
    EXPECT_EQ(failureOf<SyncPull>(pull({badRepeat})), "dataCorrupted at items.Index 0.recurrence.freq");
    EXPECT_EQ(failureOf<SyncPull>(without(json, "more")), "keyNotFound at more");
    EXPECT_EQ(failureOf<SyncPull>(with(json, "spaces", JsonReader::parse(R"([{"id":"s"}])"))),
              "keyNotFound at spaces.Index 0.ownOnly");

    // Equality and hash must both cover the flag as well as the id: the repeated {"s", true}
    // collapses, {"s", false} stays, so three entries give two.
    EXPECT_EQ(QSet<SyncSpace>({{"s", true}, {"s", false}, {"s", true}}).size(), 2);
}

TEST(PageJson, NextCursorIsAbsentOnTheLastPage)
{
    using ItemPage = Page<Item>;
    QJsonObject json;
    json.insert(QStringLiteral("items"), QJsonArray{objectOf(itemJson)});
    // A missing cursor and an explicit null both read as no further page.
    EXPECT_FALSE(ItemPage::fromJson(json).nextCursor);
    EXPECT_FALSE(ItemPage::fromJson(with(json, "nextCursor", QJsonValue::Null)).nextCursor);
    const ItemPage next = ItemPage::fromJson(with(json, "nextCursor", "n2"));
    EXPECT_EQ(next.nextCursor, "n2");
    EXPECT_EQ(text(next.toJson()), text(with(json, "nextCursor", "n2")));
    EXPECT_EQ(failureOf<ItemPage>(QJsonObject()), "keyNotFound at items");
}
