/*
 * Drives a LocalStore through its public calls and compares what it reads back with the values
 * written, with raw SQL over its tables, and with its search index rows. Tests use a fresh
 * in-memory store unless they need a file, for cached pages or a second connection. Decode sharing
 * is checked by comparing the addresses of string data: equal addresses mean one decode, while
 * different addresses with equal values mean a second one. Observation and lookup tests are
 * coroutines run to their end on the event loop, where writing to or closing the store between
 * awaits decides what the sequence delivers next. The burst switch on DecodedItems is static, so
 * the tests that turn it on turn it off at their end.
 */
#include "api/client/APIError.h"
#include "store/DecodedItems.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/tests/StoreFixtures.h"
#include "platform/memory/HeapRelease.h"

#include <QCoro/QCoroTask>
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace store_fixtures;

namespace local_store_items_test {

// Reduces a list to its ids and keeps their order, so one comparison checks both which rows came
// and how they were sorted.
QStringList ids(const QList<Item>& items)
{
    QStringList result;
    for (const Item& item : items)
        result.append(item.id);
    return result;
}

QStringList ids(const QList<Space>& spaces)
{
    QStringList result;
    for (const Space& space : spaces)
        result.append(space.id);
    return result;
}

// Takes the item by value and returns the changed copy. The single id and the list are set
// independently, so a test can make them disagree; a missing list (nullopt) and an empty one stay
// distinct inputs.
Item assigned(Item item, std::optional<QString> assigneeId, std::optional<QList<Assignee>> assignees)
{
    item.assigneeId = std::move(assigneeId);
    item.assignees = std::move(assignees);
    return item;
}

}  // namespace local_store_items_test

using namespace local_store_items_test;

// The guard refuses only a strictly lower version: 4 after 5 changes nothing, while a second write
// at 5 replaces the row. The index rows must follow the same decision, or a search would find a
// title the row no longer has.
TEST(LocalStoreItems, VersionGuardKeepsTheNewerRowAndItsIndex)
{
    auto store = memoryStore();
    store->upsertItem(item("i1", "Newer", 5));
    store->upsertItem(item("i1", "Older", 4));
    EXPECT_EQ(store->item("i1")->title, "Newer");
    EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::newer"});
    store->upsertItem(item("i1", "Same", 5));
    EXPECT_EQ(store->item("i1")->title, "Same");
    EXPECT_EQ(indexRows(*store, "i1"), QStringList{"item_title::same"});
    EXPECT_FALSE(store->item("missing"));
}

// Six items cover the ways an assignee can be recorded, and the three statuses used here decide
// what counts as open.
TEST(LocalStoreItems, FiltersReadByColumnsInDescendingIdOrder)
{
    auto store = memoryStore();
    const Assignee user{Assignee::Kind::user, "u7"};
    const Assignee person{Assignee::Kind::person, "u7"};
    store->upsertItem(item("a", "open", 1, "s1"));
    store->upsertItem(withStatus(item("b", "done", 1, "s1"), ItemStatus::done));
    store->upsertItem(withStatus(item("c", "archived", 1, "s2"), ItemStatus::archived));
    store->upsertItem(assigned(item("d", "listed user", 1, "s2"), std::nullopt, QList<Assignee>{user}));
    store->upsertItem(assigned(item("e", "single id", 1, "s2"), "u7", QList<Assignee>{}));
    store->upsertItem(assigned(item("f", "person only", 1, "s2"), "u7", QList<Assignee>{person}));

    EXPECT_EQ(ids(store->items(LocalStore::Filter::all())), (QStringList{"f", "e", "d", "c", "b", "a"}));
    EXPECT_EQ(ids(store->items(LocalStore::Filter::space("s1"))), (QStringList{"b", "a"}));
    EXPECT_TRUE(store->items(LocalStore::Filter::space("empty")).isEmpty());
    EXPECT_EQ(ids(store->items(LocalStore::Filter::open())), (QStringList{"f", "e", "d", "a"}));
    // "d" matches through its list and "e" through its single id, since its list is empty. "f" has
    // the same single id, but its list names only a person, and a list that is not empty wins over
    // the id.
    EXPECT_EQ(ids(store->items(LocalStore::Filter::open("u7"))), (QStringList{"e", "d"}));
    // Read as raw columns, because the filters work on these and not on the decoded item; a column
    // left unset would make a filter miss the row without any error.
    EXPECT_EQ(column(*store, "SELECT status FROM item WHERE id = 'c'"), QStringList{"archived"});
    EXPECT_EQ(column(*store, "SELECT assigneeId FROM item WHERE id IN ('a', 'e') ORDER BY id"),
              (QStringList{"NULL", "u7"}));
}

// The reads of one turn of the event loop decode each row once, however
// many more rows than the latest kept they take; a changed row is read
// afresh, and the next turn decodes again.
TEST(LocalStoreItems, ReadsOfOneTurnShareTheirDecodesBeyondTheLatestKept)
{
    DecodedItems::setBursts(true);
    auto store = memoryStore();
    // 500 rows more than are kept outside a burst, so the rows read first could not still be
    // shared at the end of a read unless the burst held them. The ids are padded to five digits so
    // that text order is number order.
    const int count = int(DecodedItems::capacity) + 500;
    for (int i = 0; i < count; ++i)
        store->upsertItem(item(QStringLiteral("i%1").arg(i, 5, 10, QLatin1Char('0'))));
    // Lets the turn that did the writes end, so the reads below start a burst of their own.
    QCoreApplication::processEvents();

    const QList<Item> all = store->items(LocalStore::Filter::all());
    const QList<Item> open = store->items(LocalStore::Filter::open());
    ASSERT_EQ(all.size(), count);
    // Both filters take the same rows, since no item here is done or archived; that makes the two
    // lists comparable position by position.
    ASSERT_EQ(open.size(), count);
    // The first rows read are long gone from the latest kept.
    EXPECT_EQ(all.first().title.constData(), open.first().title.constData());
    EXPECT_EQ(all.at(1).title.constData(), open.at(1).title.constData());

    // Version 2 gets the rename past the version guard. The burst is still on, so a stale shared
    // decode would show here as the old title.
    store->upsertItem(item(all.first().id, QStringLiteral("Renamed"), 2));
    EXPECT_EQ(store->items(LocalStore::Filter::all()).first().title, QStringLiteral("Renamed"));

    QCoreApplication::processEvents();
    const QList<Item> later = store->items(LocalStore::Filter::all());
    // The list `all` still holds the old strings, so their memory cannot be reused and a new
    // decode must have another address. The next check shows that only the address differs, not
    // the value.
    EXPECT_NE(later.at(1).title.constData(), all.at(1).title.constData());
    EXPECT_EQ(later.at(1), all.at(1));
    DecodedItems::setBursts(false);
}

// While a hold is on, reads of later turns share the decodes of the first
// (a changed row still read afresh); once it goes, the turn after ends the
// burst.
TEST(LocalStoreItems, AHeldBurstSharesItsDecodesAcrossTurns)
{
    DecodedItems::setBursts(true);
    auto store = memoryStore();
    const int count = int(DecodedItems::capacity) + 500;
    for (int i = 0; i < count; ++i)
        store->upsertItem(item(QStringLiteral("i%1").arg(i, 5, 10, QLatin1Char('0'))));
    QCoreApplication::processEvents();

    // Taken before the first read, so that the decodes of that read fall under the hold.
    std::shared_ptr<void> hold = store->holdDecoded();
    const QList<Item> open = store->items(LocalStore::Filter::open());
    ASSERT_EQ(open.size(), count);
    store->upsertItem(item(open.at(1).id, QStringLiteral("Renamed"), 2));
    // Two full turns pass; without the hold, the first of them would end the burst and the
    // addresses compared below would differ.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QList<Item> all = store->items(LocalStore::Filter::all());
    ASSERT_EQ(all.size(), count);
    EXPECT_EQ(all.first().title.constData(), open.first().title.constData());
    EXPECT_EQ(all.at(1).title, QStringLiteral("Renamed"));

    // Dropping the hold does not end the burst on the spot: the turn that follows does, which is
    // why events are processed before the next read.
    hold.reset();
    QCoreApplication::processEvents();
    const QList<Item> later = store->items(LocalStore::Filter::all());
    EXPECT_NE(later.first().title.constData(), all.first().title.constData());
    EXPECT_EQ(later.first(), all.first());
    DecodedItems::setBursts(false);
}

// A row read on another connection is kept as its id's item only when no
// commit dropped anything since its read began: else it may be older than
// the row a commit left, and the next read would take the older one.
TEST(LocalStoreItems, ARowReadElsewhereIsKeptOnlyWhenNothingWasForgottenSince)
{
    DecodedItems decoded;
    const QString id = QStringLiteral("a");
    const QByteArray older = StorePayload::encode(item(id, QStringLiteral("Older")));
    const QByteArray newer = StorePayload::encode(item(id, QStringLiteral("Newer"), 2));

    // The generation passed is the current one, so nothing was forgotten since the read began and
    // the decode is kept; the find below sees it.
    EXPECT_EQ(decoded.takeRead(id, older, decoded.generation()).title, QStringLiteral("Older"));
    ASSERT_TRUE(decoded.find(id));

    // Stands for a read that starts before a commit and delivers after it: the number is noted,
    // forget() moves the generation on, and takeRead() is then handed the stale number.
    const quint64 readBegan = decoded.generation();
    decoded.forget({ItemChange{id, std::nullopt, std::nullopt}});
    // The caller still gets the row its own snapshot held; the stale number only stops it from
    // being kept, so find() comes back empty and the newer payload is decoded afresh.
    EXPECT_EQ(decoded.takeRead(id, older, readBegan).title, QStringLiteral("Older"));
    EXPECT_FALSE(decoded.find(id));
    EXPECT_EQ(decoded.take(id, newer).title, QStringLiteral("Newer"));
}

// A settled program trims its heap: the store's decodes and the file's
// cached pages go, and the next reads decode and read the file again.
TEST(LocalStoreItems, TrimmingTheHeapDropsKeptDecodesAndCachedPages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Needs a store on a file, because the drop in memory measured below comes from cached pages
    // of that file.
    auto store = LocalStore::open(folder.filePath(QStringLiteral("store.sqlite")));
    for (int i = 0; i < 300; ++i)
        store->upsertItem(withNotes(item(QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0'))), QString(400, u'n')));
    const QList<Item> before = store->items(LocalStore::Filter::all());
    ASSERT_EQ(before.size(), 300);
    const QList<Item> kept = store->items(LocalStore::Filter::all());
    // Proves first that a second read shares the kept decodes. Without this, the different address
    // after the trim would show nothing.
    ASSERT_EQ(kept.first().notes->constData(), before.first().notes->constData());
    // SQLite counts this for the whole process, not for one connection, so the check below
    // compares a before and an after and not an absolute size.
    const sqlite3_int64 cached = sqlite3_memory_used();

    HeapRelease::now();
    // A few hundred rows of half a kilobyte each: their pages were cached.
    EXPECT_LT(sqlite3_memory_used(), cached - 100 * 1024);
    const QList<Item> after = store->items(LocalStore::Filter::all());
    EXPECT_EQ(after, before);
    // `before` keeps its strings alive across the trim, so a different address can only come from
    // decoding the row again.
    EXPECT_NE(after.first().notes->constData(), before.first().notes->constData());
}

// Replacing or deleting by space must take the items' index rows along, and must leave alone both
// other spaces and the queue of mutations.
TEST(LocalStoreItems, SpaceWideWritesTouchOnlyTheirSpace)
{
    auto store = memoryStore();
    store->upsertItem(item("a", "Alpha", 1, "s1"));
    store->upsertItem(item("b", "Beta", 1, "s1"));
    store->upsertItem(item("c", "Gamma", 1, "s2"));
    store->enqueue("m1", "a", "{}", std::nullopt, false);

    // "a" is not in the new list and goes, "b" is rewritten at version 2, "n" is added; "c" lies
    // in s2 and is not touched.
    store->replaceItemsOfSpace({item("b", "Beta 2", 2, "s1"), item("n", "New", 1, "s1")}, "s1");
    EXPECT_EQ(ids(store->items(LocalStore::Filter::space("s1"))), (QStringList{"n", "b"}));
    EXPECT_TRUE(indexRows(*store, "a").isEmpty());

    // An empty list of spaces means none, not all: "c" is still there after both calls.
    store->deleteItemsOfSpaces({});
    store->deleteItemsOfSpaces({"s1"});
    EXPECT_EQ(ids(store->items(LocalStore::Filter::all())), QStringList{"c"});
    EXPECT_EQ(column(*store, "SELECT DISTINCT refId FROM search_index"), QStringList{"c"});
    // The queued mutation names item "a", which is gone by now. It has to survive, or a change
    // waiting in the queue would vanish with the row.
    EXPECT_TRUE(store->hasMutation("m1"));

    // For a replacement, an empty list does mean something: the space ends up with no items.
    store->replaceItemsOfSpace({}, "s2");
    EXPECT_TRUE(store->items(LocalStore::Filter::all()).isEmpty());
}

// The move touches items, the space, its index row and the completion records held as JSON in a
// meta value; a failure in the last must not leave the space deleted.
TEST(LocalStoreItems, MovingItemsRewritesCompletionRecordsAndDeletesTheSpace)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Old"), space("s2", "New")});
    store->upsertItem(item("a", "A", 1, "s1"));
    store->setMeta("localCompletions",
                   R"([{"itemId":"a","spaceId":"s1","at":"x"}, {"itemId":"z","spaceId":"s1"}, {"itemId":7}])");

    // Only the record of "a" changes its space. "z" is not among the moved items and keeps s1, and
    // the record with a number for an id passes through as it was. The text is written anew, so
    // its keys come out sorted and its spaces are gone.
    store->moveItemsAndDeleteSpace({item("a", "A", 2, "s2")}, "s1");
    EXPECT_EQ(store->meta("localCompletions"),
              R"([{"at":"x","itemId":"a","spaceId":"s2"},{"itemId":"z","spaceId":"s1"},{"itemId":7}])");
    EXPECT_EQ(ids(store->spaces()), QStringList{"s2"});
    EXPECT_TRUE(indexRows(*store, "s1").isEmpty());
    EXPECT_EQ(store->item("a")->spaceId, "s2");

    // Three ways the value can be malformed: an array holding something other than an object, an
    // object where an array is due, and text that does not parse. Each one throws, and the space
    // is still listed afterwards.
    for (const char* bad : {"[1]", "{\"itemId\":\"a\"}", "not json"}) {
        store->setMeta("localCompletions", QString::fromUtf8(bad));
        EXPECT_ANY_THROW(store->moveItemsAndDeleteSpace({}, "s2")) << bad;
        EXPECT_EQ(ids(store->spaces()), QStringList{"s2"}) << bad;
    }
    // With no value at all there is nothing to rewrite, and the deletion goes through; absent is
    // not the same as malformed.
    store->setMeta("localCompletions", std::nullopt);
    store->moveItemsAndDeleteSpace({}, "s2");
    EXPECT_TRUE(store->spaces().isEmpty());
}

TEST(LocalStoreItems, SavingSpacesReplacesTheListAndTheirIndexRowsWhole)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дом"), space("s2", "Ёлки")});
    EXPECT_EQ(ids(store->spaces()), (QStringList{"s1", "s2"}));
    // Index text is folded to lower case with "ё" turned into "е", so that either spelling finds
    // the space.
    EXPECT_EQ(indexRows(*store, "s2"), QStringList{"space::елки"});

    // The repeated id makes the save fail as a whole: the old list stays, not an empty one or a
    // half of the new one.
    EXPECT_ANY_THROW(store->saveSpaces({space("s3"), space("s3")}));
    EXPECT_EQ(ids(store->spaces()), (QStringList{"s1", "s2"}));

    store->saveSpaces({space("s2", "Ёлки"), space("s1", "Дом")});
    // Id and position are joined in one string: "s11" is s1 at position 1 and "s20" is s2 at
    // position 0. The order given is what gets stored.
    EXPECT_EQ(column(*store, "SELECT id || position FROM space ORDER BY id"), (QStringList{"s11", "s20"}));
    store->saveSpaces({});
    EXPECT_EQ(column(*store, "SELECT count(*) FROM search_index"), QStringList{"0"});
}

// Islands are read whole by every screen as it opens; each read gives the
// rows as they are now, in any store.
TEST(LocalStoreItems, IslandsReadAgainFollowEveryChangeOfTheirRows)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Home"), space("s2", "Trip")});
    const QList<Space> first = store->spaces();
    EXPECT_EQ(store->spaces(), first);

    // Only the second island changes, so the first must still compare equal while the second shows
    // its new name; a read that reused old rows would fail on one of them.
    store->saveSpaces({space("s1", "Home"), space("s2", "Sea trip")});
    const QList<Space> renamed = store->spaces();
    ASSERT_EQ(renamed.size(), 2);
    EXPECT_EQ(renamed.at(0), first.at(0));
    EXPECT_EQ(renamed.at(1).name, "Sea trip");

    // Removes s1 and gives s2 its first name back, so the row must equal the one from the very
    // first read.
    store->saveSpaces({space("s2", "Trip")});
    EXPECT_EQ(store->spaces(), QList<Space>{first.at(1)});
    auto other = memoryStore();
    other->saveSpaces({space("s1", "Home"), space("s2", "Sea trip")});
    EXPECT_EQ(other->spaces(), renamed);
}

// With a first space id set, the lookup wants that very space; without one, it wants the personal
// space. A hit costs no fetch, and a miss costs exactly one.
TEST(LocalStoreItems, SpaceLookupFetchesOnlyOnAMissAndSavesWhatCame)
{
    struct Case {
        const char* name;
        QList<Space> stored;
        std::optional<QString> firstSpaceId;
        QList<Space> fetched;
        std::optional<QString> found;
        int fetches;
    };
    const Space personal = space("p", "Личное", "personal");
    // In the third case a personal space is stored, yet the missing "h" is still fetched: there is
    // no falling back to the personal one. The last two find nothing even after fetching.
    const QList<Case> cases{
        {"personal stored", {space("h"), personal}, std::nullopt, {}, "p", 0},
        {"first space stored", {space("h"), personal}, "h", {}, "h", 0},
        {"first space gone", {personal}, "h", {space("h"), personal}, "h", 1},
        {"no personal anywhere", {space("h")}, std::nullopt, {space("x")}, std::nullopt, 1},
        {"service has none", {space("h")}, std::nullopt, {}, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = memoryStore();
        store->saveSpaces(c.stored);
        store->setFirstSpaceId(c.firstSpaceId);
        int fetches = 0;
        const QList<Space> fetched = c.fetched;
        // The captures of a coroutine lambda live in the lambda object and not in the coroutine's
        // frame, so that object has to exist until the task is done.
        auto fetch = [&fetches, fetched]() -> QCoro::Task<QList<Space>> {
            ++fetches;
            co_return fetched;
        };
        const std::optional<Space> found = runTask(store->firstSpace(fetch));
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.found);
        EXPECT_EQ(fetches, c.fetches);
        // What was fetched replaces the stored list even when the lookup finds nothing: "x" takes
        // the place of "h", and an empty answer empties the list.
        EXPECT_EQ(ids(store->spaces()), ids(c.fetches ? c.fetched : c.stored));
    }
}

TEST(LocalStoreItems, SpaceLookupSavesNothingWhenTheFetchFailsOrTheStoreWent)
{
    auto store = memoryStore();
    store->saveSpaces({space("h")});
    // The co_return after the throw is never reached, but it makes this a coroutine: the exception
    // then travels in the task and surfaces when it is awaited, as a failed request would.
    auto failing = []() -> QCoro::Task<QList<Space>> {
        throw std::runtime_error("offline");
        co_return {};
    };
    EXPECT_THROW(runTask(store->findSpace(LocalStore::SpaceLookup::personal(), failing)), std::runtime_error);
    EXPECT_EQ(ids(store->spaces()), QStringList{"h"});

    // Destroys the store while findSpace() is waiting for this very fetch. The lookup has to
    // notice that when it resumes and end as cancelled, not save into a store that is gone.
    auto closing = [&]() -> QCoro::Task<QList<Space>> {
        store.reset();
        co_return QList<Space>{space("p", "P", "personal")};
    };
    try {
        runTask(store->findSpace(LocalStore::SpaceLookup::id("p"), closing));
        ADD_FAILURE() << "no cancellation";
    } catch (const LocalStore::Error& error) {
        EXPECT_EQ(error.kind(), LocalStore::Error::Kind::cancelled);
    }
}

// Claiming an account is free to change until one ack is recorded; from then on the server holds
// data under that account, and another may no longer take over.
TEST(LocalStoreItems, TransferBindingMovesToAnotherAccountOnlyBeforeTheFirstAck)
{
    auto store = memoryStore();
    // Turns the outcome into text, status and code together, so that one comparison covers both
    // and a call that did not throw reads as "no error".
    auto mismatch = [](auto&& call) {
        try {
            call();
            return QString("no error");
        } catch (const ZazorClient::APIError& error) {
            return QString::number(error.status) + " " + error.code;
        }
    };
    // Nobody has claimed the transfer yet, and an ack is refused then too: a claim has to come
    // first.
    EXPECT_EQ(mismatch([&] { store->recordLocalTransferAck("A", "localTransferAck.space.s1", "x"); }),
              "409 local_transfer_account_mismatch");

    // A flag left by an earlier transfer must not outlive a new claim, or the new one would count
    // as complete before it began.
    store->setMeta("localTransferComplete", "true");
    store->claimLocalTransfer("A");
    EXPECT_FALSE(store->meta("localTransferComplete"));
    store->claimLocalTransfer("B");
    EXPECT_EQ(store->meta("localTransferOwner"), "B");
    EXPECT_FALSE(store->hasLocalTransferAcks());

    EXPECT_EQ(mismatch([&] { store->recordLocalTransferAck("A", "localTransferAck.space.s1", "x"); }),
              "409 local_transfer_account_mismatch");
    store->recordLocalTransferAck("B", "localTransferAck.space.s1", "srv-1");
    EXPECT_TRUE(store->hasLocalTransferAcks());
    EXPECT_EQ(mismatch([&] { store->claimLocalTransfer("A"); }), "409 local_transfer_account_mismatch");
    EXPECT_EQ(store->meta("localTransferOwner"), "B");
    // The owner may claim again after the first ack; a throw here would fail the test.
    store->claimLocalTransfer("B");
}

TEST(LocalStoreItems, MetaAndCalendarCacheKeepTheLatestPages)
{
    auto store = memoryStore();
    // Clearing a key that was never set is allowed and does nothing.
    store->setMeta("missing", std::nullopt);
    store->setMeta("k", "v1");
    store->setMeta("k", "v2");
    EXPECT_EQ(store->meta("k"), "v2");
    store->upsertItemSetMeta(item("i1"), "localCompletions", "[]");
    EXPECT_EQ(store->meta("localCompletions"), "[]");

    // The cache holds 24 pages, and this fills it exactly. Rewriting "1" makes it the newest, so
    // when "25" comes in, the oldest is "2", and that is the page dropped.
    for (int day = 1; day <= 24; ++day)
        store->cacheCalendar(QString::number(day), at(day), QByteArray::number(day));
    store->cacheCalendar("1", at(28), "refreshed");  // the oldest key, rewritten: kept
    store->cacheCalendar("25", at(27), "25");
    EXPECT_FALSE(store->cachedCalendar("2"));
    EXPECT_EQ(store->cachedCalendar("1"), (LocalStore::CalendarPage{"refreshed", at(28)}));
    EXPECT_EQ(column(*store, "SELECT count(*) FROM calendar_cache"), QStringList{"24"});
}

TEST(LocalStoreItems, ObservedItemsArriveAfterEachItemCommitAndEndWithTheStore)
{
    auto store = memoryStore();
    // Collected in the coroutine and compared after it: the ASSERT macros of gtest leave by a
    // plain return, which a coroutine body may not contain.
    QList<QStringList> seen;
    bool ended = false;
    auto watch = [&]() -> QCoro::Task<> {
        auto sequence = store->observeItems(LocalStore::Filter::space("s1"));
        auto it = co_await sequence.begin();
        seen.append(ids(*it));
        store->upsertItem(item("a"));
        // Must not produce a list. If it did, the last step below would land on that list and not
        // on the end.
        store->setMeta("unrelated", "x");
        co_await ++it;
        seen.append(ids(*it));
        store.reset();
        co_await ++it;
        ended = it == sequence.end();
    };
    QCoro::waitFor(watch());
    EXPECT_EQ(seen, (QList<QStringList>{{}, {"a"}}));
    EXPECT_TRUE(ended);
}

// A long list is read a page a turn and merges its changes beside the
// window: each list it hands over is the store's own read, and a store closed while a merge runs ends it.
TEST(LocalStoreItems, ALongObservedListMergesItsChangesOnAWorker)
{
    auto store = memoryStore();
    QList<Item> many;
    for (int n = 0; n < 3200; ++n)
        many.append(item(QStringLiteral("i%1").arg(n, 5, 10, QLatin1Char('0'))));
    store->replaceItemsOfSpace(many, QStringLiteral("s1"));
    const LocalStore::Filter filter = LocalStore::Filter::space(QStringLiteral("s1"));
    // A rename, a removal, a new row that sorts to the front, and an item of another space. The
    // last leaves the list as it was but still has to deliver one, or the wait after it would
    // never finish.
    const std::function<void()> steps[] = {
        [&] { store->upsertItem(item(QStringLiteral("i00007"), QStringLiteral("Renamed"), 2)); },
        [&] { store->deleteItem(QStringLiteral("i01000")); },
        [&] { store->upsertItem(item(QStringLiteral("i99999"))); },
        [&] { store->upsertItem(item(QStringLiteral("elsewhere"), QStringLiteral("Task"), 1, QStringLiteral("s2"))); },
    };
    int matched = 0;
    bool ended = false;
    auto watch = [&]() -> QCoro::Task<> {
        auto sequence = store->observeItems(filter);
        auto it = co_await sequence.begin();
        // Read a page a turn: each row once, in the list's order.
        EXPECT_EQ(ids(*it), ids(store->items(filter)));
        for (const auto& step : steps) {
            step();
            co_await ++it;
            if (*it == store->items(filter))
                ++matched;
        }
        store->upsertItem(item(QStringLiteral("i00008"), QStringLiteral("Renamed"), 2));
        // Queued, so it runs once the coroutine below is waiting for its next list and not before.
        QTimer::singleShot(0, [&] { store.reset(); });
        // One more list may arrive before the close is seen, so this goes on to the end and does
        // not expect it at the first step.
        while (it != sequence.end())
            co_await ++it;
        ended = true;
    };
    QCoro::waitFor(watch());
    EXPECT_EQ(matched, 4);
    EXPECT_TRUE(ended);
}

// A large store on a file reads the pages of an observed list on its second
// connection, so that the window's thread waits on no disk: the window's
// own connection reads no item row for the first list, whatever the filter.
// A row changed while its page is read aside comes in the next list.
TEST(LocalStoreItems, ALargeStoresPagesAreReadAsideAndAChangeMeanwhileComesInTheNextList)
{
    QList<Item> many;
    for (int n = 0; n < 3200; ++n) {
        Item shaped = item(QStringLiteral("i%1").arg(n, 5, 10, QLatin1Char('0')));
        // Gives 800 items to "u1", so the filter by assignee also passes the 500 rows asked for
        // below.
        if (n % 4 == 0)
            shaped = assigned(shaped, QStringLiteral("u1"), std::nullopt);
        many.append(shaped);
    }
    // 3100 divides by four, so all three filters take this item. In descending order it is the
    // 100th row of the full lists and the 25th of the assignee's, early enough to be in the first
    // page.
    const QString changedId = QStringLiteral("i03100");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const LocalStore::Filter filters[] = {
        LocalStore::Filter::space(QStringLiteral("s1")),
        LocalStore::Filter::all(),
        LocalStore::Filter::open(QStringLiteral("u1")),
    };
    int round = 0;
    for (const LocalStore::Filter& filter : filters) {
        SCOPED_TRACE(round);
        const QString path = folder.filePath(QStringLiteral("aside-%1.sqlite").arg(round++));
        std::unique_ptr<LocalStore> store = LocalStore::open(path);
        store->replaceItemsOfSpace(many, QStringLiteral("s1"));
        const QList<Item> expected = store->items(filter);
        ASSERT_GT(expected.size(), 500);
        Item renamed = store->item(changedId).value();
        renamed.title = QStringLiteral("Renamed");
        renamed.version += 1;
        int windowRowReads = 0;
        bool firstListIn = false;
        bool renaming = false;
        // Counts item rows stepped on the window's own connection until the first list is in. The
        // rename reads the row it replaces, so its steps are left out through `renaming`.
        store->database().setStepHook([&](const QByteArray& sql) {
            if (!firstListIn && !renaming && sql.contains("payload FROM item"))
                ++windowRowReads;
        });
        // The first page's read waits, its snapshot taken, until the window
        // has renamed one of its rows.
        int asideSteps = 0;
        bool renamedDuringRead = false;
        ASSERT_TRUE(store->asideReader());
        // Runs on the thread doing the read. By the second step the first has already fixed the
        // snapshot, so the rename cannot show in this page. The blocking call holds that thread
        // until the window has written; made from the window's own thread, it would deadlock.
        store->asideReader()->setStepHook([&](const QByteArray& sql) {
            if (sql.contains("payload FROM item") && ++asideSteps == 2)
                QMetaObject::invokeMethod(
                    qApp,
                    [&] {
                        renaming = true;
                        store->upsertItem(renamed);
                        renaming = false;
                        renamedDuringRead = true;
                    },
                    Qt::BlockingQueuedConnection);
        });
        QList<QStringList> lists;
        QString lastTitle;
        auto watch = [&]() -> QCoro::Task<> {
            auto sequence = store->observeItems(filter);
            auto it = co_await sequence.begin();
            firstListIn = true;
            lists.append(ids(*it));
            // Keeps a failure from becoming a hang: if the read aside never triggered the rename,
            // this makes the change the next step waits for, and the check after the loop reports
            // it.
            if (!renamedDuringRead)
                store->upsertItem(renamed);
            co_await ++it;
            lists.append(ids(*it));
            for (const Item& each : *it) {
                if (each.id == changedId)
                    lastTitle = each.title;
            }
        };
        QCoro::waitFor(watch());
        EXPECT_TRUE(renamedDuringRead);
        EXPECT_EQ(windowRowReads, 0);
        ASSERT_EQ(lists.size(), 2);
        // Only the title changes, so the ids are the same in both lists; the title is what shows
        // that the second one carries the change.
        EXPECT_EQ(lists.first(), ids(expected));
        EXPECT_EQ(lists.last(), ids(expected));
        EXPECT_EQ(lastTitle, QStringLiteral("Renamed"));
        EXPECT_EQ(store->item(changedId)->title, QStringLiteral("Renamed"));
    }
}

// A busy day's ids are read and ordered on a worker (through a connection of
// their own when the store is a file): the first list is the day's read,
// each item once, though a done repeating item is found by two of its
// indexes; an item written while they are read comes in the next list; a
// store closed while they are read ends the sequence.
TEST(LocalStoreItems, ABusyDayIsReadInOrderOnceItsIdsAreSortedAside)
{
    const QDateTime from = QDateTime::fromString(QStringLiteral("2026-01-15T00:00:00Z"), Qt::ISODate);
    // The end is the day's last millisecond and counts as inside it.
    const LocalStore::Filter day = LocalStore::Filter::day(from, from.addDays(1).addMSecs(-1));
    QList<Item> many;
    for (int n = 0; n < 3200; ++n) {
        // 7919 shares no factor with 3200, so every id comes up once but out of step with the due
        // times: n = 1 gives d01519 and n = 2 gives d03038. A list left in due order would fail
        // the comparison.
        Item shaped = item(QStringLiteral("d%1").arg(n * 7919 % 3200, 5, 10, QLatin1Char('0')));
        shaped.dueAt = from.addSecs(n);
        if (n % 3 == 0) {
            shaped.status = ItemStatus::done;
            shaped.completedAt = from.addSecs(3600 + n);
            shaped.recurrence = Recurrence{};
        }
        many.append(shaped);
    }
    // "z" sorts after every "d", so in descending order this item heads the list; that is why it
    // is prepended to the expected ids below.
    Item late = item(QStringLiteral("z-late"));
    late.dueAt = from.addSecs(7200);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const bool onFile : {false, true}) {
        for (const bool closeMeanwhile : {false, true}) {
            SCOPED_TRACE(testing::Message() << "file " << onFile << ", closed " << closeMeanwhile);
            // Only the two rounds on a file use this name, and they differ in closeMeanwhile, so
            // neither opens the other's file.
            const QString path = folder.filePath(QStringLiteral("day-%1.sqlite").arg(int(closeMeanwhile)));
            std::unique_ptr<LocalStore> store = onFile ? LocalStore::open(path) : memoryStore();
            store->replaceItemsOfSpace(many, QStringLiteral("s1"));
            const QList<Item> expected = store->items(day);
            ASSERT_EQ(expected.size(), many.size());
            QList<QStringList> lists;
            bool ended = false;
            auto watch = [&]() -> QCoro::Task<> {
                auto sequence = store->observeItems(day);
                // Queued before the first await, so it fires while the ids are being read aside.
                QTimer::singleShot(0, [&] {
                    if (closeMeanwhile)
                        store.reset();
                    else
                        store->upsertItem(late);
                });
                auto it = co_await sequence.begin();
                if (it != sequence.end() && !closeMeanwhile) {
                    lists.append(ids(*it));
                    // If the write was already in the first list, no second one is due, and
                    // waiting for it would never end.
                    if (!lists.last().contains(late.id)) {
                        co_await ++it;
                        if (it != sequence.end())
                            lists.append(ids(*it));
                    }
                }
                ended = it == sequence.end();
            };
            QCoro::waitFor(watch());
            // A closed store owes no list, only an end to the sequence.
            if (closeMeanwhile) {
                EXPECT_TRUE(ended);
                continue;
            }
            ASSERT_FALSE(lists.isEmpty());
            QStringList withLate = ids(expected);
            withLate.prepend(late.id);
            // The write lands before or after the first read, never lost.
            if (lists.first().contains(late.id))
                EXPECT_EQ(lists.first(), withLate);
            else
                EXPECT_EQ(lists.first(), ids(expected));
            EXPECT_EQ(lists.last(), withLate);
        }
    }
}

// A day's read takes what can show on that day's timeline or was completed
// in it, whatever else the store holds, and its check of one item agrees
// with the read; its observation follows an item moved into the day.
TEST(LocalStoreItems, TheDayReadTakesWhatTheDayCanShow)
{
    const QDateTime from = QDateTime::fromString(QStringLiteral("2026-01-15T00:00:00Z"), Qt::ISODate);
    const QDateTime to = from.addDays(1).addMSecs(-1);
    const LocalStore::Filter day = LocalStore::Filter::day(from, to);
    struct Case {
        const char* id;
        std::function<void(Item&)> shape;
        bool taken;
    };
    // The edges are tried one millisecond either side of the day. A window counts if it overlaps
    // the day, as 20:00 until the next morning does; a completion inside the day counts though the
    // item was due a week before; a repeating item counts from an earlier start.
    const Case cases[] = {
        {"due-in-the-day", [&](Item& i) { i.dueAt = from.addSecs(10 * 3600); }, true},
        {"due-in-the-last-moment", [&](Item& i) { i.dueAt = to; }, true},
        {"due-the-day-before", [&](Item& i) { i.dueAt = from.addMSecs(-1); }, false},
        {"due-the-next-day", [&](Item& i) { i.dueAt = to.addMSecs(1); }, false},
        {"window-into-tomorrow", [&](Item& i) { i.startAt = from.addSecs(20 * 3600); i.dueAt = to.addSecs(36000); }, true},
        {"window-ended-yesterday", [&](Item& i) { i.startAt = from.addSecs(-7200); i.dueAt = from.addSecs(-3600); }, false},
        {"done-today-due-last-week", [&](Item& i) {
             i.dueAt = from.addDays(-7);
             i.status = ItemStatus::done;
             i.completedAt = from.addSecs(8 * 3600);
         }, true},
        {"repeating-since-last-month", [&](Item& i) { i.dueAt = from.addDays(-30); i.recurrence = Recurrence{}; }, true},
        {"undated", [](Item&) {}, false},
    };
    auto store = memoryStore();
    QStringList expected;
    for (const Case& c : cases) {
        Item shaped = item(QString::fromLatin1(c.id));
        c.shape(shaped);
        store->upsertItem(shaped);
        // Asks the filter about the same item in memory. Were it to disagree with the SQL read, an
        // observed list would drift from what a fresh read returns.
        EXPECT_EQ(day.matches(shaped), c.taken) << c.id;
        if (c.taken)
            expected.append(shaped.id);
    }
    std::sort(expected.begin(), expected.end(), std::greater<>());
    // The counts run on from the writes above, so only the difference across this one read is
    // meaningful.
    const SqliteDatabase::StepCounts before = store->database().stepCounts();
    EXPECT_EQ(ids(store->items(day)), expected);
    // Through the indexes: nothing but the one repeating item is scanned.
    EXPECT_LE(store->database().stepCounts().fullScan - before.fullScan, 1);

    QList<QStringList> seen;
    auto watch = [&]() -> QCoro::Task<> {
        auto sequence = store->observeItems(day);
        auto it = co_await sequence.begin();
        // Works on a copy and raises its version, since the guard would drop a lower one. The new
        // due time, 01:00, brings the item into the day, so the next list has six items where the
        // read had five.
        Item moved = *store->item(QStringLiteral("due-the-next-day"));
        moved.dueAt = from.addSecs(3600);
        moved.version += 1;
        store->upsertItem(moved);
        co_await ++it;
        seen.append(ids(*it));
    };
    QCoro::waitFor(watch());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.at(0).contains(QStringLiteral("due-the-next-day")));
    EXPECT_EQ(seen.at(0).size(), expected.size() + 1);
}
