/*
 * Drives LocalStore's queue of local changes together with the item rows and search index rows
 * that depend on it. An enqueue writes the local state at once and keeps the item's earlier stored
 * state, its base, with the first change queued for that item. Resolving a change or pulling
 * service copies then moves that base, rewrites the row or restores it, depending on what is still
 * queued. The helpers read the tables directly, because the base is not visible through the
 * store's item reads. Each test builds its own stores, so no state passes between tests.
 */
#include "api/client/APIError.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/tests/StoreFixtures.h"
#include "testing/TempDir.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace local_store_outbox_test {

// Renders each queued change as "id=version of its base" in queue order. "m1=4" followed by
// "m2=NULL" means that m1 holds the stored state and m2 waits behind it.
QStringList bases(LocalStore& store)
{
    QStringList result;
    store.database().read([&](SqliteTransaction& tx) {
        for (SqliteQuery rows = tx.query("SELECT mutationId, base FROM outbox ORDER BY seq"); rows.next();) {
            // The null check must come first: a change queued behind another of the same item has
            // no blob to decode.
            const QString base = rows.isNull(1) ? QStringLiteral("NULL")
                                                : QString::number(StorePayload::decodeItem(rows.blob(1)).version);
            result.append(rows.text(0) + QLatin1Char('=') + base);
        }
    });
    return result;
}

// Each queued change with the title and version of its base: "m2=Server@5".
QStringList baseStates(LocalStore& store)
{
    QStringList result;
    store.database().read([&](SqliteTransaction& tx) {
        for (SqliteQuery rows = tx.query("SELECT mutationId, base FROM outbox ORDER BY seq"); rows.next();) {
            QString base = QStringLiteral("NULL");
            if (!rows.isNull(1)) {
                const Item decoded = StorePayload::decodeItem(rows.blob(1));
                base = decoded.title + QLatin1Char('@') + QString::number(decoded.version);
            }
            result.append(rows.text(0) + QLatin1Char('=') + base);
        }
    });
    return result;
}

// A missing row becomes "none", so one string comparison covers existence, title and version, as
// in "Third@4".
QString titleAndVersion(LocalStore& store, const QString& id)
{
    const std::optional<Item> row = store.item(id);
    return row ? row->title + QLatin1Char('@') + QString::number(row->version) : QStringLiteral("none");
}

// Reads the stored payload text without decoding it, plus two columns kept beside it, so a
// comparison also catches a rewrite that decodes to an equal item.
QString payloadOf(LocalStore& store, const QString& id)
{
    return store.database().read([&](SqliteTransaction& tx) {
        SqliteQuery query = tx.query("SELECT payload, status, version FROM item WHERE id = ?", id);
        return query.next() ? query.text(0) + "|" + query.text(1) + "|" + query.text(2) : QStringLiteral("none");
    });
}

}  // namespace local_store_outbox_test

using namespace local_store_outbox_test;

// The base is taken from the stored row at the moment of the first change. i1 is stored at version
// 4, so m1 gets 4; m2 finds m1 ahead of it and gets NULL.
TEST(LocalStoreOutbox, FirstQueuedChangeOfAnItemCarriesItsBase)
{
    auto store = memoryStore();
    store->upsertItem(item("i1", "Old", 4));
    store->enqueue("m1", "i1", "{\"n\":1}", item("i1", "First", 4), false);
    store->enqueue("m2", "i1", "{\"n\":2}", item("i1", "Second", 4), false);
    // i9 has no stored row, so there is no earlier state to keep and m3 is queued with a NULL base
    // although it is the first change of its item.
    store->enqueue("m3", "i9", "{\"n\":3}", item("i9", "Created", 0), false);
    // A reused id is a harmless repeat: the first body stays queued and the
    // item keeps the state it had, whatever the repeat would have done.
    EXPECT_NO_THROW(store->enqueue("m1", "i1", "{\"n\":9}", item("i1", "Again", 4), false));
    // With no item and a final true, a new id would delete the row, as m4 does below. Here m1 is
    // already queued, so the row has to survive.
    EXPECT_NO_THROW(store->enqueue("m1", "i1", "{}", std::nullopt, true));

    EXPECT_EQ(bases(*store), (QStringList{"m1=4", "m2=NULL", "m3=NULL"}));
    EXPECT_EQ(store->item("i1")->title, "Second");
    // An index row reads kind:step:text. The step part is empty for titles, and the text is stored
    // lowercased.
    EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::second"});
    EXPECT_EQ(indexRows(*store, "i9"), QStringList{"item_title::created"});
    const QList<LocalStore::QueuedMutation> queued = store->pending(100);
    ASSERT_EQ(queued.size(), 3);
    EXPECT_EQ(queued[0].body, "{\"n\":1}");
    // The argument caps how many changes are returned; three are queued at this point.
    EXPECT_EQ(store->pending(1).size(), 1);
    EXPECT_TRUE(store->hasMutation("m2"));
    EXPECT_TRUE(store->hasPending("i9"));
    EXPECT_FALSE(store->hasPending("i2"));

    // A local deletion takes effect at once on the row and its index rows, while the change itself
    // stays queued until it is resolved.
    store->enqueue("m4", "i9", "{}", std::nullopt, true);
    EXPECT_FALSE(store->item("i9"));
    EXPECT_TRUE(indexRows(*store, "i9").isEmpty());
    EXPECT_TRUE(store->hasMutation("m4"));
}

// Each case queues one or two changes, resolves the first and compares the row, the remaining
// bases and the index. While a change is still queued, the row keeps its edits and the base passes
// to that change; when none is left, the row settles on the newer of base and answer.
TEST(LocalStoreOutbox, ResolveSettlesTheItemByWhatIsLeftQueued)
{
    struct Case {
        const char* name;
        // Decides whether m1 has a base: without a stored row it is a create, and reverting it
        // removes the row.
        bool existing;  // the item was stored (version 4) before the first change
        bool second;    // a second change is queued behind the first
        // The service's copy that came with the answer, or nullopt when there was none.
        std::optional<Item> returned;
        // Puts the base back into the row, but has no effect on the row while another change of
        // the item is queued.
        bool revert;
        // Removes the row even under a queued change. That change stays queued and still receives
        // the returned copy as its base.
        bool drop;
        QString itemRow;  // title@version[+attachment], or "none"
        QStringList bases;
    };
    const Item v5 = withAttachment(item("i1", "Server", 5), "att");
    // In the first case v5 becomes the base of m2, while the row keeps title and version and takes
    // just the attachment: "Second@4+att". In the stale case version 3 is below the base's 4, so
    // m2 inherits the old base and attachment "x" is ignored.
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
        // Passes a copy, a revert and a drop together, so an unknown id that got past the lookup
        // would visibly change i1.
        store->resolve("unknown", v5, true, true);  // not queued: nothing happens

        const std::optional<Item> row = store->item("i1");
        const QString shown = row ? row->title + "@" + QString::number(row->version) +
                                        (row->attachments ? "+" + row->attachments->at(0).id : QString())
                                  : QStringLiteral("none");
        EXPECT_EQ(shown, c.itemRow);
        EXPECT_EQ(bases(*store), c.bases);
        // The index has to match whatever row the resolve left, including no index rows for a
        // removed item. Plain toLower is enough for the Latin titles used here.
        if (row)
            EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::" + row->title.toLower()});
        else
            EXPECT_TRUE(indexRows(*store, "i1").isEmpty());
    }
}

// A revert has to restore the stored payload and the columns derived from it, not merely an item
// that looks alike. The old item therefore has notes, an assignee and a status for the change to
// overwrite.
TEST(LocalStoreOutbox, RevertRestoresTheBasePayloadAndColumnsExactly)
{
    auto store = memoryStore();
    Item old = withNotes(item("i1", "Old", 4), "n");
    old.assigneeId = "u2";
    old.status = ItemStatus::done;
    store->upsertItem(old);
    const QString before = payloadOf(*store, "i1");
    // Read separately because payloadOf covers the payload, status and version but not this
    // column.
    const QStringList assignee = column(*store, "SELECT assigneeId FROM item");

    store->enqueue("m1", "i1", "{}", item("i1", "Changed", 4), false);
    store->resolve("m1", std::nullopt, true, false);

    EXPECT_EQ(payloadOf(*store, "i1"), before);
    EXPECT_EQ(column(*store, "SELECT assigneeId FROM item"), assignee);
    EXPECT_EQ(indexRows(*store, "i1"), (QStringList{"item_notes::n", "item_title::old"}));
}

// What a service copy does depends on its version against the base and the local row. Below the
// base it is ignored, at the base's version it brings its attachments to the row, and above the
// base it replaces the base.
TEST(LocalStoreOutbox, RebaseMovesOnlyANewerServerCopyUnderTheQueue)
{
    auto store = memoryStore();
    const Item server = withAttachment(item("i1", "Server", 6), "att");
    // The function runs inside the caller's write transaction. With no queued change for i1 it
    // must not create a row from the copy either.
    store->database().write([&](SqliteTransaction& tx) { LocalStore::rebaseFirstPending(server, tx); });
    EXPECT_FALSE(store->item("i1"));  // nothing queued: nothing changes

    store->upsertItem(item("i1", "Old", 7));
    store->enqueue("m1", "i1", "{}", withStatus(item("i1", "Local", 7), ItemStatus::done), false);
    // The copy is version 6 and the base 7, so neither the base nor the row's attachments may
    // change.
    store->database().write([&](SqliteTransaction& tx) { LocalStore::rebaseFirstPending(server, tx); });
    EXPECT_EQ(bases(*store), QStringList{"m1=7"});  // the base is newer: untouched
    EXPECT_FALSE(store->item("i1")->attachments);

    // Now both are version 7. The row gains "att" but keeps the queued title and status.
    store->applyServerItems({withAttachment(item("i1", "Server", 7), "att")}, {});
    EXPECT_EQ(bases(*store), QStringList{"m1=7"});
    const Item local = *store->item("i1");
    EXPECT_EQ(local.title, "Local");
    EXPECT_EQ(local.status, ItemStatus::done);
    EXPECT_EQ(local.version, 7);
    ASSERT_TRUE(local.attachments);
    EXPECT_EQ(local.attachments->at(0).id, "att");
    // The status column is stored apart from the payload and must still agree with it after the
    // row is rewritten.
    EXPECT_EQ(column(*store, "SELECT status FROM item"), QStringList{"done"});

    // A service copy newer than the base but older than the local row: it
    // becomes the base, and the local row keeps its edits and attachments.
    store->upsertItem(item("i2", "Base", 5));
    store->enqueue("m2", "i2", "{}", item("i2", "Ahead", 7), false);
    const QString ahead = payloadOf(*store, "i2");
    // Version 6 lies between base 5 and row 7: the base moves from 5 to 6 and the row stays as it
    // was, without "att2".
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

    // One page, three outcomes: i1 has a queued edit, so version 2 goes under it as the base; i2
    // is stored at 3, so the copy at 2 is skipped; i3 is unknown and gets inserted.
    store->applyServerItems({item("i1", "Theirs", 2), item("i2", "Older", 2), item("i3", "New", 1)}, {});
    EXPECT_EQ(store->item("i1")->title, "Mine");
    EXPECT_EQ(bases(*store), QStringList{"m1=2"});
    EXPECT_EQ(store->item("i2")->title, "Other");  // version guard
    EXPECT_EQ(store->item("i3")->title, "New");

    // Deletions come as bare ids with no version to compare, so i1 goes despite its queued edit.
    // m1 itself stays in the queue.
    store->applyServerItems({}, {"i1", "i3"});
    EXPECT_FALSE(store->item("i1"));
    EXPECT_FALSE(store->item("i3"));
    EXPECT_TRUE(indexRows(*store, "i1").isEmpty());
    EXPECT_TRUE(store->hasMutation("m1"));
}

TEST(LocalStoreOutbox, APulledPageReadsTheQueueOnlyForItsOwnItems)
{
    // Declared before the store so that it is destroyed after it, once the database is closed.
    TempDir dir;
    auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
    store->database().executeOutside("PRAGMA synchronous = OFF");  // 300 commits need not wait for the disk
    // Three-digit padding gives i000 to i299, and insertion order is queue order, so the change of
    // i005 is found at position 5 below.
    for (int i = 0; i < 300; ++i) {
        const QString id = QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0'));
        store->enqueue("m-" + id, id, "{}", item(id, "Mine", 1), false);
    }
    int outboxSteps = 0;
    // Counts the steps of statements that mention the outbox. Going through the whole queue would
    // take about 300, far above the limit of 4 checked below.
    store->database().setStepHook([&](const QByteArray& sql) {
        if (sql.contains("outbox"))
            ++outboxSteps;
    });
    store->applyServerItems({item("i005", "Theirs", 2), item("new", "New", 1)}, {});
    // The hook refers to a local counter that is destroyed before the store, so it must be
    // removed. This also keeps the later baseStates read out of the count.
    store->database().setStepHook({});
    EXPECT_LE(outboxSteps, 4) << "the whole queue was read";
    EXPECT_EQ(store->item("i005")->title, "Mine");
    EXPECT_EQ(store->item("new")->title, "New");
    // i005 was created locally and had no base; the pulled copy fills that gap while the row keeps
    // "Mine".
    EXPECT_EQ(baseStates(*store).at(5), "m-i005=Theirs@2");
}

// mergePending moves changes from one queue to another and returns how many were new to the
// target. An id already present with the same body is not counted, which makes a repeated merge
// harmless.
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
    // m2 was in the target first and keeps its place; m1 is appended behind it and brings its base
    // of version 2 along.
    EXPECT_EQ(bases(*target), (QStringList{"m2=NULL", "m1=2"}));
    // The source ends up empty, so m2 was removed there too although the target did not need it.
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
    // One collision refuses the merge as a whole: m5 has no conflict, yet it is not taken over and
    // both changes stay in the later store.
    EXPECT_EQ(later->pending(10).size(), 2);
    EXPECT_FALSE(target->hasMutation("m5"));
}

TEST(LocalStoreOutbox, PendingItemIdsAreObservedAfterEveryOutboxCommit)
{
    auto store = memoryStore();
    store->enqueue("m1", "i1", "{}", std::nullopt, false);
    QList<QSet<QString>> seen;
    // The coroutine reads its captures through this lambda object, so the lambda needs a name and
    // must live until waitFor returns.
    auto watch = [&]() -> QCoro::Task<> {
        auto sequence = store->observePendingItemIds();
        auto it = co_await sequence.begin();
        seen.append(*it);
        store->enqueue("m2", "i2", "{}", std::nullopt, false);
        store->upsertItem(item("i3"));  // not the outbox: no value
        store->resolve("m1", std::nullopt, false, false);
        // Both outbox commits happen before the coroutine waits again. Each still yields a value,
        // but both values show the later state, {"i2"}, and not {"i1", "i2"} first.
        for (int i = 0; i < 2; ++i) {
            co_await ++it;
            seen.append(*it);
        }
    };
    QCoro::waitFor(watch());
    EXPECT_EQ(seen, (QList<QSet<QString>>{{"i1"}, {"i2"}, {"i2"}}));
}

TEST(LocalStoreOutbox, PendingFollowsTheQueueNotTheIds)
{
    TempDir dir;
    auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
    // These ids are in neither alphabetical nor case-insensitive order, so sorting by id instead
    // of seq would change the result.
    const QStringList queued{"zeta", "Alpha", "7", "alpha", "m-1"};
    for (const QString& id : queued)
        store->enqueue(id, "i-" + id, id.toUtf8(), std::nullopt, false);
    store->resolve("7", std::nullopt, false, false);
    // Queued after a change was removed from the middle, "0" must still come last rather than take
    // the freed place or sort first.
    store->enqueue("0", "i-0", "0", std::nullopt, false);

    QStringList pushed;
    qint64 lastSeq = 0;
    for (const LocalStore::QueuedMutation& mutation : store->pending(10)) {
        pushed.append(mutation.mutationId);
        EXPECT_GT(mutation.seq, lastSeq);
        lastSeq = mutation.seq;
        EXPECT_EQ(mutation.body, mutation.mutationId.toUtf8());
    }
    EXPECT_EQ(pushed, (QStringList{"zeta", "Alpha", "alpha", "m-1", "0"}));
    ASSERT_EQ(store->pending(2).size(), 2);
    EXPECT_EQ(store->pending(2).at(1).mutationId, "Alpha");
}

// Follows one base through a chain: it starts as Old@4 on m1, is replaced by Server@5 when m1 is
// applied, and passes through m2 to m3.
TEST(LocalStoreOutbox, ThreeChangesOfOneItemWithTheSecondRefused)
{
    TempDir dir;
    auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
    store->upsertItem(item("i1", "Old", 4));
    store->enqueue("m1", "i1", "{}", item("i1", "First", 4), false);
    store->enqueue("m2", "i1", "{}", item("i1", "Second", 4), false);
    store->enqueue("m3", "i1", "{}", item("i1", "Third", 4), false);

    // The first is applied: its answer becomes the base of the second, and
    // the row keeps the queued edits.
    store->resolve("m1", withAttachment(item("i1", "Server", 5), "att"), false, false);
    EXPECT_EQ(baseStates(*store), (QStringList{"m2=Server@5", "m3=NULL"}));
    EXPECT_EQ(titleAndVersion(*store, "i1"), "Third@4");
    EXPECT_TRUE(store->item("i1")->attachments);

    // The second is refused: the third, still queued, inherits the base and
    // the row is not reverted under it.
    store->resolve("m2", std::nullopt, true, false);
    EXPECT_EQ(baseStates(*store), QStringList{"m3=Server@5"});
    EXPECT_EQ(titleAndVersion(*store, "i1"), "Third@4");
    EXPECT_TRUE(store->hasPending("i1"));

    // Refused too, the last one puts back the service's copy, not the
    // state before the first change.
    store->resolve("m3", std::nullopt, true, false);
    EXPECT_TRUE(baseStates(*store).isEmpty());
    EXPECT_EQ(titleAndVersion(*store, "i1"), "Server@5");
    EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::server"});
}

// An answer replaces the base just when its version is higher. "Other" has version 4 like the base
// "Old", so its content is ignored.
TEST(LocalStoreOutbox, AServiceCopyOfTheBasesVersionWithOtherContentLeavesTheBase)
{
    for (const bool second : {true, false}) {
        SCOPED_TRACE(second ? "another change queued" : "nothing else queued");
        TempDir dir;
        auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
        store->upsertItem(item("i1", "Old", 4));
        store->enqueue("m1", "i1", "{}", item("i1", "First", 4), false);
        if (second)
            store->enqueue("m2", "i1", "{}", item("i1", "Second", 4), false);

        store->resolve("m1", item("i1", "Other", 4), false, false);
        if (second) {
            EXPECT_EQ(baseStates(*store), QStringList{"m2=Old@4"});
            EXPECT_EQ(titleAndVersion(*store, "i1"), "Second@4");
        } else {
            // With nothing left queued the row settles on the base. It shows "Old", neither the
            // local "First" nor the returned "Other", although no revert was asked for.
            EXPECT_TRUE(baseStates(*store).isEmpty());
            EXPECT_EQ(titleAndVersion(*store, "i1"), "Old@4");
            EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::old"});
        }
    }
}
