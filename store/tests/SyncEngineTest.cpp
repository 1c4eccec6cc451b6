/*
 * Drives whole sync runs between a local store and a service that records what it is asked, then
 * compares the two sides. A run pushes queued changes in batches, pulls pages from the stored
 * cursor, and makes another pass when a change was queued or a caller joined meanwhile. The tests
 * steer it through the service's fields and a clock moved by hand, and judge it by the recorded
 * push sizes, cursors and space pulls.
 */
#include "store/tests/SyncTestWorld.h"

#include <gtest/gtest.h>

using namespace store_fixtures;
using namespace sync_test_world;

namespace sync_engine_test {

QStringList idsOf(const QList<Item>& items)
{
    QStringList ids;
    for (const Item& item : items)
        ids.append(item.id);
    // Sorted, so a comparison does not depend on the order the store lists items in.
    ids.sort();
    return ids;
}

// A UUID in its standard text form, upper-case.
bool isDeviceId(const QString& id)
{
    return QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(id).hasMatch();
}

}  // namespace sync_engine_test

using namespace sync_engine_test;

TEST(SyncEngine, CallersDuringARunJoinItAndItMakesOneMorePass)
{
    World world;
    // Keeps the run unfinished while the second and third callers arrive.
    world.service->asynchronous = true;
    world.service->put(item("a", "Remote"));
    world.create("c", "Mine");
    // Rejecting the first queued change gives the run a notice, so the test can see that both
    // callers receive the same one.
    world.service->rejectCodes.insert("m001", "validation");

    QList<SyncNotice> first, second;
    int finished = 0;
    auto call = [&](QList<SyncNotice>& into) -> QCoro::Task<> {
        into = co_await world.engine->sync();
        ++finished;
    };
    auto a = call(first);
    auto b = call(second);
    EXPECT_TRUE(world.engine->isRunning());
    runTask(world.engine->sync());
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(world.engine->isRunning());
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first, second);
    // The rejected change left the queue, so the second pass had nothing to push.
    EXPECT_EQ(world.service->pushSizes, QList<int>{1});
    EXPECT_EQ(world.service->pullCursors.size(), 2);  // two passes, one run
}

TEST(SyncEngine, EmptyOutboxPullsOnlyAndStillMakesTheDeviceId)
{
    World world;
    world.service->put(item("a", "One"));
    world.sync();
    EXPECT_TRUE(world.service->pushSizes.isEmpty());
    const std::optional<QString> device = world.store->meta("deviceId");
    ASSERT_TRUE(device);
    EXPECT_TRUE(isDeviceId(*device)) << device->toStdString();
    EXPECT_EQ(world.localTitles(), world.serviceTitles());

    world.create("c", "New");
    world.sync();
    // The first sync pushed nothing, so this single entry comes from the second and carries the id
    // made earlier.
    EXPECT_EQ(world.service->deviceIds, QStringList{*device});
    EXPECT_EQ(world.engine->syncedAt(), QDateTime(QDate(2025, 3, 1), QTime(11, 58), QTimeZone::utc()));
}

TEST(SyncEngine, PushesInBatchesOfAHundredAndPullsPageByPage)
{
    World world;
    for (int i = 0; i < 205; ++i)
        world.create(QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Item %1").arg(i));
    world.sync();
    EXPECT_EQ(world.service->pushSizes, (QList<int>{100, 100, 5}));
    EXPECT_TRUE(world.store->pending(1).isEmpty());
    // 205 changes in pages of four: the cursor of the last page is kept.
    EXPECT_EQ(world.service->pullCursors.size(), 52);
    // The first 51 pages carry 204 changes and the 52nd the last one.
    EXPECT_EQ(world.store->meta("cursor"), "205");
    EXPECT_EQ(world.localTitles(), world.serviceTitles());
}

TEST(SyncEngine, PushesChangesInTheOrderTheyWereQueuedWhateverTheirIds)
{
    TempDir dir;
    World world(dir.filePath("zazor-u1.sqlite"));
    // A create and its rename, under ids that sort the other way round.
    world.store->enqueue("z-create", "c",
                         SyncMutations::create("z-create", "c", SyncMutations::NewItem("s1", "Draft", {}, {})),
                         item("c", "Draft", 0), false);
    SyncMutations::Fields fields;
    fields.title = QStringLiteral("Final");
    world.store->enqueue("a-rename", "c", SyncMutations::patch("a-rename", "c", 0, fields), item("c", "Final", 0),
                         false);
    world.sync();
    // Sent in id order, a-rename would come ahead of z-create and address an item the service does
    // not have yet.
    EXPECT_EQ(world.serviceTitles(), (QMap<QString, QString>{{"c", "Final"}}));
    EXPECT_EQ(world.localTitles(), world.serviceTitles());
    EXPECT_EQ(world.service->pushSizes, QList<int>{2});
}

TEST(SyncEngine, AChangeQueuedWhilePullingMakesAnotherPass)
{
    World world;
    // The first pull comes after that pass's push step, when the queue was still empty, so the one
    // push recorded below comes from an added pass.
    world.service->hookAtPull = 1;
    world.service->pullHook = [&] { world.create("late", "Queued during the pull"); };
    world.sync();
    EXPECT_EQ(world.service->pushSizes, QList<int>{1});
    EXPECT_FALSE(world.store->hasPending("late"));
}

TEST(SyncEngine, RejectionThatIsNotFinalStopsThePushButNotThePull)
{
    struct Case {
        const char* name;
        QString code;
        int answerOnly;
        QString firstQueued;
        int queued;
    };
    // The queue starts with 101 changes, m001 to m101. When m002 is refused, only m001 leaves and
    // 100 remain, from m002 on. When just two results come back, m001 and m002 leave and 99
    // remain, from m003 on.
    const QList<Case> cases{
        {"server error midway", "server_error", -1, "m002", 100},
        {"in progress midway", "in_progress", -1, "m002", 100},
        {"fewer results than sent", "", 2, "m003", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // One page holds all that was pushed, so the number of pulls equals the number of passes.
        world.service->pageSize = 500;
        for (int i = 0; i < 101; ++i)
            world.create(QStringLiteral("i%1").arg(i), "Item");
        if (!c.code.isEmpty())
            world.service->rejectCodes.insert("m002", c.code);
        world.service->answerOnly = c.answerOnly;
        const QList<SyncNotice> notices = world.sync();
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(world.service->pushSizes, QList<int>{100});  // no second batch
        EXPECT_EQ(world.service->pullCursors.size(), 1);      // still pulled, no extra pass
        const QList<LocalStore::QueuedMutation> queued = world.store->pending(200);
        ASSERT_EQ(queued.size(), c.queued);
        EXPECT_EQ(queued.first().mutationId, c.firstQueued);
    }
}

TEST(SyncEngine, ResyncOrderedByTheServiceErasesSyncedDataOnceAndKeepsTheQueue)
{
    World world;
    world.service->put(item("a", "Remote"));
    world.sync();
    const QString device = *world.store->meta("deviceId");
    // This item and the cached calendar must go with the erase, while the finance.outbox entry
    // must stay.
    world.store->upsertItem(item("stale", "Gone at the service"));
    world.store->cacheCalendar("week", at(2), "page");
    world.store->setMeta("finance.outbox", "[1]");
    world.service->spaces = {};  // no space reconcile deletes anything here
    world.service->hookAtPull = 2;
    world.service->pullHook = [&] { world.create("c", "Queued"); };
    // Pulls are counted from 1 across runs. The first sync made pull 1, so pull 2 opens this run
    // with cursor "1" and is told to resync, and pull 3 starts over without a cursor.
    world.service->resyncAtPull = {2};
    world.sync();

    EXPECT_EQ(world.service->pullCursors.mid(1, 2),
              (QList<std::optional<QString>>{QStringLiteral("1"), std::nullopt}));
    EXPECT_FALSE(world.store->item("stale"));
    EXPECT_FALSE(world.store->cachedCalendar("week"));
    // The push after the erase made and sent a new device id.
    const std::optional<QString> renewed = world.store->meta("deviceId");
    ASSERT_TRUE(renewed);
    EXPECT_NE(*renewed, device);
    EXPECT_TRUE(isDeviceId(*renewed)) << renewed->toStdString();
    EXPECT_EQ(world.service->deviceIds.last(), *renewed);
    EXPECT_EQ(world.store->meta("finance.outbox"), "[1]");
    EXPECT_EQ(world.localTitles(), world.serviceTitles());  // "c" was pushed by the extra pass

    const int pulls = int(world.service->pullCursors.size());
    // Both pulls of the next run ask for a resync: the first is followed, the second ends the run
    // with an error, so a service that keeps asking cannot hold the engine in a loop.
    world.service->resyncAtPull = {pulls + 1, pulls + 2};
    try {
        world.sync();
        ADD_FAILURE() << "a second resync in one run was followed";
    } catch (const SyncEngine::Error& error) {
        EXPECT_EQ(error.kind(), SyncEngine::Error::Kind::repeatedResync);
    }
    EXPECT_FALSE(world.engine->isRunning());
}

TEST(SyncEngine, ResyncAskedLocallyPullsFromTheBeginningWithoutFetchingSpaces)
{
    World world;
    world.service->put(item("a", "Remote"));
    world.sync();
    // The space is new to the store, yet it is not fetched on its own, since this pull starts from
    // the beginning.
    world.service->spaces.append({"s9", false});
    runTask(world.engine->resync());
    EXPECT_EQ(world.service->pullCursors.last(), std::nullopt);
    EXPECT_TRUE(world.service->spacePulls.isEmpty());
}

TEST(SyncEngine, SpaceListChangesFetchOrDropWholeSpaces)
{
    World world;
    // The flag is ownOnly. Below, toShared and toOwn swap theirs, drop disappears and new appears,
    // so one run meets each kind of change.
    world.service->spaces = {{"keep", false}, {"drop", false}, {"toShared", true}, {"toOwn", false}};
    for (const char* space : {"keep", "drop", "toShared", "toOwn"})
        world.service->put(item(QStringLiteral("x-") + space, "Item", 1, space));
    world.sync();  // fresh: nothing fetched one by one
    EXPECT_EQ(world.service->spacePulls, QStringList{"toShared"});  // the guest reconcile
    world.service->spacePulls.clear();

    // Inserted straight into the service's items, not through put, so the pull of changes does not
    // bring them; fetching their whole space does.
    world.service->items.insert("hidden", item("hidden", "Not in the log", 1, "new"));
    world.service->items.insert("hidden2", item("hidden2", "Not in the log", 1, "toShared"));
    world.service->spaces = {{"keep", false}, {"toShared", false}, {"toOwn", true}, {"new", false}};
    world.clock.advance(std::chrono::hours(25));
    world.sync();
    // First toShared, which opened up, and new, which appeared, are fetched in list order; toOwn
    // comes last, with the guest reconcile that is due after 25 hours.
    EXPECT_EQ(world.service->spacePulls, (QStringList{"toShared", "new", "toOwn"}));
    EXPECT_EQ(idsOf(world.store->items(LocalStore::Filter::all())),
              (QStringList{"hidden", "hidden2", "x-keep", "x-toOwn", "x-toShared"}));
    EXPECT_EQ(world.store->meta("spaces"),
              R"([{"id":"keep","ownOnly":false},{"id":"toShared","ownOnly":false},)"
              R"({"id":"toOwn","ownOnly":true},{"id":"new","ownOnly":false}])");
}

TEST(SyncEngine, GuestReconcileRunsOncePerPeriodAndOnlyWithOwnOnlySpaces)
{
    World world;
    world.service->spaces = {{"mine", true}};
    world.service->put(item("kept", "Kept", 1, "mine"));
    world.sync();
    EXPECT_EQ(world.service->spacePulls.size(), 1);
    // Exists only in the local store, so its survival shows whether a reconcile ran: still there
    // after 23 hours, gone after 23 + 2 = 25.
    world.store->upsertItem(item("strayed", "Only here", 1, "mine"));

    world.clock.advance(std::chrono::hours(23));
    world.sync();
    EXPECT_EQ(world.service->spacePulls.size(), 1);
    EXPECT_TRUE(world.store->item("strayed"));

    world.clock.advance(std::chrono::hours(2));
    world.sync();
    EXPECT_EQ(world.service->spacePulls.size(), 2);
    EXPECT_FALSE(world.store->item("strayed"));

    const std::optional<QString> reconciledAt = world.store->meta("guestReconciledAt");
    // With no ownOnly space left, even 48 hours do not start a reconcile, and its stored time
    // stays as it was.
    world.service->spaces = {{"shared", false}};
    world.clock.advance(std::chrono::hours(48));
    world.sync();
    EXPECT_EQ(world.store->meta("guestReconciledAt"), reconciledAt);
}
