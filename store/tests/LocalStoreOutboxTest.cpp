#include "api/client/APIError.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/tests/StoreFixtures.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace local_store_outbox_test {

QStringList bases(LocalStore& store)
{
    QStringList result;
    store.database().read([&](SqliteTransaction& tx) {
        for (SqliteQuery rows = tx.query("SELECT mutationId, base FROM outbox ORDER BY seq"); rows.next();) {
            const QString base = rows.isNull(1) ? QStringLiteral("NULL")
                                                : QString::number(StorePayload::decodeItem(rows.blob(1)).version);
            result.append(rows.text(0) + QLatin1Char('=') + base);
        }
    });
    return result;
}

QString payloadOf(LocalStore& store, const QString& id)
{
    return store.database().read([&](SqliteTransaction& tx) {
        SqliteQuery query = tx.query("SELECT payload, status, version FROM item WHERE id = ?", id);
        return query.next() ? query.text(0) + "|" + query.text(1) + "|" + query.text(2) : QStringLiteral("none");
    });
}

}  // namespace local_store_outbox_test

using namespace local_store_outbox_test;

TEST(LocalStoreOutbox, FirstQueuedChangeOfAnItemCarriesItsBase)
{
    auto store = memoryStore();
    store->upsertItem(item("i1", "Old", 4));
    store->enqueue("m1", "i1", "{\"n\":1}", item("i1", "First", 4), false);
    store->enqueue("m2", "i1", "{\"n\":2}", item("i1", "Second", 4), false);
    store->enqueue("m3", "i9", "{\"n\":3}", item("i9", "Created", 0), false);
    store->enqueue("m1", "i1", "{\"n\":9}", item("i1", "Again", 4), false);  // a repeat changes nothing

    EXPECT_EQ(bases(*store), (QStringList{"m1=4", "m2=NULL", "m3=NULL"}));
    EXPECT_EQ(store->item("i1")->title, "Second");
    EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::second"});
    EXPECT_EQ(indexRows(*store, "i9"), QStringList{"item_title::created"});
    const QList<LocalStore::QueuedMutation> queued = store->pending(100);
    ASSERT_EQ(queued.size(), 3);
    EXPECT_EQ(queued[0].body, "{\"n\":1}");
    EXPECT_EQ(store->pending(1).size(), 1);
    EXPECT_TRUE(store->hasMutation("m2"));
    EXPECT_TRUE(store->hasPending("i9"));
    EXPECT_FALSE(store->hasPending("i2"));

    store->enqueue("m4", "i9", "{}", std::nullopt, true);
    EXPECT_FALSE(store->item("i9"));
    EXPECT_TRUE(indexRows(*store, "i9").isEmpty());
    EXPECT_TRUE(store->hasMutation("m4"));
}

TEST(LocalStoreOutbox, ResolveSettlesTheItemByWhatIsLeftQueued)
{
    struct Case {
        const char* name;
        bool existing;  // the item was stored (version 4) before the first change
        bool second;    // a second change is queued behind the first
        std::optional<Item> returned;
        bool revert;
        bool drop;
        QString itemRow;  // title@version[+attachment], or "none"
        QStringList bases;
    };
    const Item v5 = withAttachment(item("i1", "Server", 5), "att");
    const QList<Case> cases{
        {"applied under a second change", true, true, v5, false, false, "Second@4+att", {"m2=5"}},
        {"applied, nothing else queued", true, false, v5, false, false, "Server@5+att", {}},
        {"older answer than the base", true, true, withAttachment(item("i1", "Stale", 3), "x"), false, false,
         "Second@4", {"m2=4"}},
        {"rejected change, nothing else queued", true, false, std::nullopt, true, false, "Old@4", {}},
        {"rejected create", false, false, std::nullopt, true, false, "none", {}},
        {"rejected under a second change", true, true, std::nullopt, true, false, "Second@4", {"m2=4"}},
        {"dropped as not found", true, true, v5, false, true, "none", {"m2=5"}},
        {"settled without reverting", false, false, std::nullopt, false, false, "First@4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = memoryStore();
        if (c.existing)
            store->upsertItem(item("i1", "Old", 4));
        store->enqueue("m1", "i1", "{}", item("i1", "First", 4), false);
        if (c.second)
            store->enqueue("m2", "i1", "{}", item("i1", "Second", 4), false);

        store->resolve("m1", c.returned, c.revert, c.drop);
        store->resolve("unknown", v5, true, true);  // not queued: nothing happens

        const std::optional<Item> row = store->item("i1");
        const QString shown = row ? row->title + "@" + QString::number(row->version) +
                                        (row->attachments ? "+" + row->attachments->at(0).id : QString())
                                  : QStringLiteral("none");
        EXPECT_EQ(shown, c.itemRow);
        EXPECT_EQ(bases(*store), c.bases);
        if (row)
            EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::" + row->title.toLower()});
        else
            EXPECT_TRUE(indexRows(*store, "i1").isEmpty());
    }
}

TEST(LocalStoreOutbox, RevertRestoresTheBasePayloadAndColumnsExactly)
{
    auto store = memoryStore();
    Item old = withNotes(item("i1", "Old", 4), "n");
    old.assigneeId = "u2";
    old.status = ItemStatus::done;
    store->upsertItem(old);
    const QString before = payloadOf(*store, "i1");
    const QStringList assignee = column(*store, "SELECT assigneeId FROM item");

    store->enqueue("m1", "i1", "{}", item("i1", "Changed", 4), false);
    store->resolve("m1", std::nullopt, true, false);

    EXPECT_EQ(payloadOf(*store, "i1"), before);
    EXPECT_EQ(column(*store, "SELECT assigneeId FROM item"), assignee);
    EXPECT_EQ(indexRows(*store, "i1"), (QStringList{"item_notes::n", "item_title::old"}));
}

TEST(LocalStoreOutbox, RebaseMovesOnlyANewerServerCopyUnderTheQueue)
{
    auto store = memoryStore();
    const Item server = withAttachment(item("i1", "Server", 6), "att");
    store->database().write([&](SqliteTransaction& tx) { LocalStore::rebaseFirstPending(server, tx); });
    EXPECT_FALSE(store->item("i1"));  // nothing queued: nothing changes

    store->upsertItem(item("i1", "Old", 7));
    store->enqueue("m1", "i1", "{}", withStatus(item("i1", "Local", 7), ItemStatus::done), false);
    store->database().write([&](SqliteTransaction& tx) { LocalStore::rebaseFirstPending(server, tx); });
    EXPECT_EQ(bases(*store), QStringList{"m1=7"});  // the base is newer: untouched
    EXPECT_FALSE(store->item("i1")->attachments);

    store->applyServerItems({withAttachment(item("i1", "Server", 7), "att")}, {});
    EXPECT_EQ(bases(*store), QStringList{"m1=7"});
    const Item local = *store->item("i1");
    EXPECT_EQ(local.title, "Local");
    EXPECT_EQ(local.status, ItemStatus::done);
    EXPECT_EQ(local.version, 7);
    ASSERT_TRUE(local.attachments);
    EXPECT_EQ(local.attachments->at(0).id, "att");
    EXPECT_EQ(column(*store, "SELECT status FROM item"), QStringList{"done"});

    // A service copy newer than the base but older than the local row: it
    // becomes the base, and the local row keeps its edits and attachments.
    store->upsertItem(item("i2", "Base", 5));
    store->enqueue("m2", "i2", "{}", item("i2", "Ahead", 7), false);
    const QString ahead = payloadOf(*store, "i2");
    store->applyServerItems({withAttachment(item("i2", "Between", 6), "att2")}, {});
    EXPECT_EQ(bases(*store), (QStringList{"m1=7", "m2=6"}));
    EXPECT_EQ(payloadOf(*store, "i2"), ahead);
}

TEST(LocalStoreOutbox, PulledItemsRespectQueuedEditsAndDeletionsAlwaysWin)
{
    auto store = memoryStore();
    store->upsertItem(item("i1", "Old", 1));
    store->upsertItem(item("i2", "Other", 3));
    store->enqueue("m1", "i1", "{}", item("i1", "Mine", 1), false);

    store->applyServerItems({item("i1", "Theirs", 2), item("i2", "Older", 2), item("i3", "New", 1)}, {});
    EXPECT_EQ(store->item("i1")->title, "Mine");
    EXPECT_EQ(bases(*store), QStringList{"m1=2"});
    EXPECT_EQ(store->item("i2")->title, "Other");  // version guard
    EXPECT_EQ(store->item("i3")->title, "New");

    store->applyServerItems({}, {"i1", "i3"});
    EXPECT_FALSE(store->item("i1"));
    EXPECT_FALSE(store->item("i3"));
    EXPECT_TRUE(indexRows(*store, "i1").isEmpty());
    EXPECT_TRUE(store->hasMutation("m1"));
}

TEST(LocalStoreOutbox, TakingOverAnotherQueueIsRepeatableAndRefusesCollisions)
{
    auto target = memoryStore();
    auto source = memoryStore();
    source->upsertItem(item("i1", "Old", 2));
    source->enqueue("m1", "i1", "{\"a\":1}", item("i1", "New", 2), false);
    source->enqueue("m2", "i2", "{\"b\":2}", item("i2"), false);
    target->enqueue("m2", "i2", "{\"b\":2}", item("i2"), false);  // already here with the same body

    EXPECT_EQ(target->mergePending(*target), 0);
    EXPECT_EQ(target->mergePending(*source), 1);
    EXPECT_EQ(bases(*target), (QStringList{"m2=NULL", "m1=2"}));
    EXPECT_TRUE(source->pending(10).isEmpty());
    EXPECT_EQ(target->mergePending(*source), 0);

    // A later source that reuses a taken-over id with another body.
    auto later = memoryStore();
    later->enqueue("m1", "i1", "{\"a\":2}", std::nullopt, false);
    later->enqueue("m5", "i5", "{}", std::nullopt, false);
    try {
        target->mergePending(*later);
        ADD_FAILURE() << "no collision";
    } catch (const ZazorClient::APIError& error) {
        EXPECT_EQ(error.status, 409);
        EXPECT_EQ(error.code, "merge_pending_collision");
    }
    EXPECT_EQ(later->pending(10).size(), 2);
    EXPECT_FALSE(target->hasMutation("m5"));
}

TEST(LocalStoreOutbox, PendingItemIdsAreObservedAfterEveryOutboxCommit)
{
    auto store = memoryStore();
    store->enqueue("m1", "i1", "{}", std::nullopt, false);
    QList<QSet<QString>> seen;
    auto watch = [&]() -> QCoro::Task<> {
        auto sequence = store->observePendingItemIds();
        auto it = co_await sequence.begin();
        seen.append(*it);
        store->enqueue("m2", "i2", "{}", std::nullopt, false);
        store->upsertItem(item("i3"));  // not the outbox: no value
        store->resolve("m1", std::nullopt, false, false);
        for (int i = 0; i < 2; ++i) {
            co_await ++it;
            seen.append(*it);
        }
    };
    QCoro::waitFor(watch());
    EXPECT_EQ(seen, (QList<QSet<QString>>{{"i1"}, {"i2"}, {"i2"}}));
}
