/*
 * Checks that the widget lists read by queries equal those built from every stored item.
 * fromQueries takes the store's preselected items and counts, fromAllItems filters the full list
 * by user, and both end in the same build with one fixed time and calendar, so whole snapshots can
 * be compared. Later tests repeat this for long lists, for rows written before a migration, for
 * counts kept up to date through edits and for a read made on a worker.
 */
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tasks/AppBadge.h"
#include "ZazorKit/tasks/Calendar.h"
#include "store/LocalStore.h"
#include "store/StoreMigrations.h"
#include "store/StorePayload.h"
#include "store/tests/StoreFixtures.h"
#include "testing/RunTask.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace local_store_widgets_test {

// Times lie in one fixed month and in UTC, so neither the clock nor the zone of the machine
// matters.
QDateTime t(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), Qt::UTC);
}

// Noon of the 10th: the current day runs from t(10, 0) up to but not including t(11, 0).
const QDateTime now = t(10, 12);

// All tasks share one creation time unless a test changes it, so undated ones tie on it.
Item task(const QString& id, std::optional<QDateTime> due, ItemStatus status = ItemStatus::open)
{
    Item result = withStatus(item(id, "Task " + id), status);
    result.dueAt = due;
    result.createdAt = t(1, 9);
    return result;
}

// Sets the time alone and leaves the status, which allows an open item with a completion time.
Item completed(Item item, const QDateTime& at)
{
    item.completedAt = at;
    return item;
}

// The creator can be set because the two items given to a person differ in nothing else that
// concerns the user.
Item assigned(Item item, const QList<Assignee>& assignees, const QString& createdBy = QStringLiteral("u1"))
{
    item.assignees = assignees;
    item.createdBy = createdBy;
    return item;
}

// The day's edge cases of every list, items of other users among them.
QList<Item> dayFixture()
{
    // A repeating task that stays open and due later although it was completed today.
    Item repeating = completed(task("rep", t(12, 9)), t(10, 8));
    repeating.recurrence = Recurrence{};
    // Overdue like an ordinary task, but repeating. The same due time with a start time follows,
    // so the two can be told apart.
    Item repeatingOverdue = task("tip-rep", t(9, 10));
    repeatingOverdue.recurrence = Recurrence{};
    Item starting = task("tip-start", t(9, 10));
    starting.startAt = t(9, 9);
    Item undatedStart = task("start-only", std::nullopt);
    undatedStart.startAt = t(10, 15);
    Item event = task("event", std::nullopt);
    event.type = ItemType::event;
    Item based = task("base", std::nullopt);
    based.recurrenceBase = RecurrenceBase{t(3, 9), std::nullopt};
    Item scheduled = task("sched", std::nullopt);
    scheduled.schedule = Schedule{};
    Item newer = task("newer", std::nullopt);
    newer.createdAt = t(5, 9);
    const Assignee u1{Assignee::Kind::user, "u1"};
    // The user ids are close on purpose: "u" begins both others and one contains a bar, so a loose
    // text comparison in a query would mix up their items.
    const Assignee u2{Assignee::Kind::user, "u|2"};
    const Assignee person{Assignee::Kind::person, "p1"};
    // Due times sit on both edges of the day: its first moment, the second before it, its last
    // second and the next midnight. The completion times below do the same, and one done task has
    // none.
    return {task("edge", t(11, 0)),
            task("late", t(10, 23, 59, 59)),
            task("start", t(10, 0)),
            task("before", t(9, 23, 59, 59)),
            task("arch", t(10, 1), ItemStatus::archived),
            completed(task("done", t(10, 9), ItemStatus::done), t(10, 0)),
            completed(task("doneY", t(9, 9), ItemStatus::done), t(9, 23, 59, 59)),
            completed(task("doneT", std::nullopt, ItemStatus::done), t(11, 0)),
            task("doneNever", t(10, 9), ItemStatus::done),
            repeating,
            repeatingOverdue,
            starting,
            undatedStart,
            event,
            based,
            scheduled,
            newer,
            task("none", std::nullopt),
            assigned(task("theirs", t(10, 10)), {u2}),
            assigned(task("ours", t(9, 8)), {u1, u2}),
            assigned(task("persons-mine", std::nullopt), {person}),
            assigned(task("persons-theirs", t(10, 11)), {person}, "u|2"),
            assigned(task("u-only", t(10, 14)), {Assignee{Assignee::Kind::user, "u"}})};
}

// Without counts the snapshot is made from the items alone. With counts the items may be only the
// head of each list, and the counts give the full lengths.
WidgetSnapshot build(const QList<Item>& items, const std::optional<WidgetListCounts>& counts, LocalStore& store,
                     const QString& user)
{
    const QList<Space> spaces = store.spaces();
    if (!counts)
        return WidgetSnapshot::build(items, spaces, now, Calendar::utc(), "en", 5, user, QStringLiteral("T1"));
    return WidgetSnapshot::build(items, *counts, spaces, now, Calendar::utc(), "en", 5, user, QStringLiteral("T1"));
}

// What the widget bridge built from every stored item of the user.
WidgetSnapshot fromAllItems(LocalStore& store, const QString& user, bool cut)
{
    QList<Item> kept;
    for (const Item& stored : store.items(LocalStore::Filter::all())) {
        // The full read returns items of every user, so this filter does what the queries do by
        // themselves.
        if (stored.concerns(user))
            kept.append(stored);
    }
    // Built in full even when a cut snapshot is wanted, because the lengths of its lists are the
    // counts for the second build.
    const WidgetSnapshot full = build(kept, std::nullopt, store, user);
    if (!cut)
        return full;
    return build(kept,
                 WidgetListCounts{full.open.size(), full.doneToday.size(), full.upcoming->size(),
                                  full.unscheduled->size()},
                 store, user);
}

LocalStore::WidgetItems read(LocalStore& store, const QString& user)
{
    // The bounds of the day come from the same time and calendar that build uses. Otherwise the
    // queries and the snapshot could put an item on different days.
    const WidgetSnapshot::Day day = WidgetSnapshot::dayOf(now, Calendar::utc());
    return store.widgetItems({day.start, day.nextStart, now, user, WidgetSnapshot::listLimit});
}

WidgetSnapshot fromQueries(LocalStore& store, const QString& user)
{
    const LocalStore::WidgetItems found = read(store, user);
    return build(found.items, found.counts, store, user);
}

}  // namespace local_store_widgets_test

using namespace local_store_widgets_test;

TEST(LocalStoreWidgets, TheDaysListsFromQueriesAreThoseOfEveryItem)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дача", "personal")});
    for (const Item& stored : dayFixture())
        store->upsertItem(stored);
    // Three users see different parts of the same items, which covers assignment as well as dates.
    for (const QString& user : {QStringLiteral("u1"), QStringLiteral("u|2"), QStringLiteral("u")}) {
        SCOPED_TRACE(user.toStdString());
        EXPECT_EQ(fromQueries(*store, user), fromAllItems(*store, user, false));
    }
    const WidgetSnapshot mine = fromQueries(*store, "u1");
    // The fixture is short enough for the open list to be complete, so no remainder is given.
    EXPECT_FALSE(mine.openMoreCount.has_value());
    EXPECT_EQ(mine.tips.size(), 3);
}

TEST(LocalStoreWidgets, LongListsAreCutAndCountedAsFromEveryItem)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дача", "personal")});
    QList<Item> items = dayFixture();
    for (int n = 0; n < 70; ++n) {
        const QString suffix = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        // Equal times among them, so that ids settle the order.
        items.append(task("overdue" + suffix, t(2 + n % 5, 9)));
        items.append(task("today" + suffix, t(10, 13 + n % 3)));
        items.append(task("later" + suffix, t(15 + n % 4, 9)));
        items.append(completed(task("finished" + suffix, std::nullopt, ItemStatus::done), t(10, 7 + n % 2)));
        Item undated = task("undated" + suffix, std::nullopt);
        undated.createdAt = t(1 + n % 6, 9);
        items.append(undated);
        // Assigned to another user but created by u1, so the two users' lists differ in length.
        items.append(assigned(task("elsewhere" + suffix, t(4, 9)), {Assignee{Assignee::Kind::user, "u|2"}}));
    }
    for (const Item& stored : items)
        store->upsertItem(stored);

    for (const QString& user : {QStringLiteral("u1"), QStringLiteral("u|2")}) {
        SCOPED_TRACE(user.toStdString());
        // Here the reference is cut as well, since the queries return no more than the head of a
        // long list.
        EXPECT_EQ(fromQueries(*store, user), fromAllItems(*store, user, true));
    }
    const WidgetSnapshot all = fromAllItems(*store, "u1", false);
    const LocalStore::WidgetItems found = read(*store, "u1");
    // The counts must be the lengths of the uncut lists, although far fewer items are returned.
    EXPECT_EQ(found.counts, (WidgetListCounts{all.open.size(), all.doneToday.size(), all.upcoming->size(),
                                              all.unscheduled->size()}));
    // The 3 leaves room for the tips, which may lie outside the cut lists.
    EXPECT_LE(found.items.size(), 5 * WidgetSnapshot::listLimit + 3) << "no more than the lists hold";
    const WidgetSnapshot cut = fromQueries(*store, "u1");
    // The total comes out the same from a cut snapshot as from a full one.
    EXPECT_EQ(cut.total(), all.total());
    EXPECT_GT(cut.openMoreCount.value_or(0), 0);
    EXPECT_GT(cut.unscheduledMoreCount.value_or(0), 0);
}

TEST(LocalStoreWidgets, TipsBeyondTheCutOverdueListAreTheThreeEarliestWithTheGreaterIdAmongEquals)
{
    TempDir dir;
    auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
    store->saveSpaces({space("s1", "Дача", "personal")});
    // More repeating overdue tasks than the open list keeps, all due before
    // the candidates: the tips come from their own read.
    for (int n = 0; n < WidgetSnapshot::listLimit + 5; ++n) {
        // Due on the 2nd to the 6th, before the earliest candidate on the 7th, so these alone fill
        // the open list. Being repeating, they are no tips themselves.
        Item repeating = task(QStringLiteral("repeating%1").arg(n, 3, 10, QLatin1Char('0')), t(2 + n % 5, 9));
        repeating.recurrence = Recurrence{};
        store->upsertItem(repeating);
    }
    for (const Item& candidate : {task("tip-b", t(8, 9)), task("tip-e", t(8, 10)), task("tip-d", t(8, 9)),
                                  task("tip-a", t(7, 9)), task("tip-c", t(8, 9))})
        store->upsertItem(candidate);

    const WidgetSnapshot found = fromQueries(*store, "u1");
    EXPECT_EQ(found, fromAllItems(*store, "u1", true));
    QStringList tips;
    for (const WidgetSnapshot::Entry& tip : found.tips)
        tips.append(tip.id);
    // tip-a is the earliest. Three candidates share the next time, and the greater ids win: d,
    // then c, which leaves out b. tip-e is due an hour later.
    EXPECT_EQ(tips, (QStringList{"tip-a", "tip-d", "tip-c"}));
}

TEST(LocalStoreWidgets, RowsOfAnOlderBuildGetTheirColumnsWhenItOpens)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        // The block closes this connection before the store opens the same file.
        SqliteDatabase db(path);
        // The tables are brought up to the named migration and filled there, so the remaining ones
        // run over existing rows when the store opens.
        StoreMigrations::run(db, QStringLiteral("v6-search-order"));
        db.write([&](SqliteTransaction& tx) {
            // The statement names no column for due or completion times. They are present only in
            // the payload and have to be taken from it later.
            for (const Item& stored : dayFixture())
                tx.run("INSERT INTO item (id, spaceId, status, assigneeId, version, payload) VALUES (?, ?, ?, ?, ?, ?)",
                       stored.id, stored.spaceId, toRaw(stored.status), stored.assigneeId, stored.version,
                       StorePayload::encode(stored));
            // A payload that does not decode must not keep the store from opening.
            tx.run("INSERT INTO item (id, spaceId, status, version, payload) VALUES ('bad', 's1', 'open', 1, '{}')");
        });
    }
    // Opening brings the tables up to date, and the queries below rely on the columns filled in by
    // it.
    auto store = LocalStore::open(path);
    store->deleteItem("bad");  // the full read must decode every row
    EXPECT_EQ(fromQueries(*store, "u1"), fromAllItems(*store, "u1", false));
}

// The counts are made once and then kept from the changes: after edits of
// every kind (completion, reopening, new due dates, deletion, a queued
// replacement, a whole island going) they still equal a count of every
// item, and the badge's count the badge's rule over every open item.
TEST(LocalStoreWidgets, KeptCountsFollowEveryKindOfChange)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дача", "personal")});
    for (const Item& stored : dayFixture())
        store->upsertItem(stored);
    // The only task in the second space, overdue, so that deleting the space's items changes a
    // count at the end.
    Item other = task("other-island", t(9, 9));
    other.spaceId = QStringLiteral("s2");
    store->upsertItem(other);
    const QDateTime endOfDay = t(10, 23, 59, 59);
    // Compares the kept counts with a fresh count of every item. The first call comes before any
    // edit because it makes the counts that later edits must update.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        const WidgetSnapshot all = fromAllItems(*store, "u1", false);
        EXPECT_EQ(read(*store, "u1").counts, (WidgetListCounts{all.open.size(), all.doneToday.size(),
                                                              all.upcoming->size(), all.unscheduled->size()}));
        QList<Item> mine;
        for (const Item& open : store->items(LocalStore::Filter::open())) {
            if (open.concerns("u1"))
                mine.append(open);
        }
        // One side gets the last second of the day and the other works out the day from the
        // current time, and both must count the same open tasks.
        EXPECT_EQ(store->openDueCount(endOfDay, "u1"), AppBadge::count(mine, now, Calendar::utc()));
    };
    check("first");
    // Moves a task of today from the open list to those done today.
    store->upsertItem(completed(withStatus(task("start", t(10, 0)), ItemStatus::done), t(10, 11)));
    check("completed");
    // Saved again without a completion time, so it leaves the done list and counts as open and due
    // today.
    store->upsertItem(withStatus(task("done", t(10, 9)), ItemStatus::open));
    check("reopened");
    // An undated task gets a due date after today and changes from unscheduled to upcoming.
    store->upsertItem(task("none", t(20, 9)));
    check("dated");
    // The opposite way: a task due at the next midnight loses its date.
    store->upsertItem(task("edge", std::nullopt));
    check("undated");
    store->deleteItem("late");
    check("deleted");
    // The queued edit carries its own version of the item, which replaces the stored one and moves
    // it from overdue to due today.
    store->enqueue("m1", "before", "{}", task("before", t(10, 9)), false);
    check("replaced by a queued edit");
    store->deleteItemsOfSpaces({"s2"});
    check("island gone");
}

// A large store reads its lists through the reader's connection on a
// worker: the same items and counts as the window's own read, counts kept
// from the changes afterwards; a change committed while the read is under
// way is in what it gives.
TEST(LocalStoreWidgets, AReadBesideTheWindowGivesWhatTheWindowsReadGivesAndKeepsItsCounts)
{
    TempDir dir;
    auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
    store->saveSpaces({space("s1", "Дача", "personal")});
    QList<Item> items = dayFixture();
    // Thousands of items make the store large enough for the read to go to the worker. Odd numbers
    // are open tasks on 20 different days, even ones were finished this morning.
    for (int n = 0; n < 3200; ++n) {
        const QString suffix = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        items.append(n % 2 ? task("filler" + suffix, t(2 + n % 20, 9))
                           : completed(task("finished" + suffix, std::nullopt, ItemStatus::done), t(10, 7)));
    }
    store->applyServerItems(items, {});
    const WidgetSnapshot::Day day = WidgetSnapshot::dayOf(now, Calendar::utc());
    // Starts the read and runs it to its end, unlike ask below, which hands back the task
    // unfinished.
    const auto aside = [&](const QString& user) {
        return runTask(store->widgetItemsAside({day.start, day.nextStart, now, user, WidgetSnapshot::listLimit}));
    };
    // Counts afresh from every item at the moment of the call, so it includes the changes made
    // before it.
    const auto counted = [&](const QString& user) {
        const WidgetSnapshot all = fromAllItems(*store, user, false);
        return WidgetListCounts{all.open.size(), all.doneToday.size(), all.upcoming->size(), all.unscheduled->size()};
    };
    for (const QString& user : {QStringLiteral("u1"), QStringLiteral("u|2")}) {
        SCOPED_TRACE(user.toStdString());
        const std::optional<LocalStore::WidgetItems> found = aside(user);
        // The read gives an optional, which has to hold a value before it is used.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->counts, counted(user));
        EXPECT_EQ(build(found->items, found->counts, *store, user), fromQueries(*store, user));
    }
    // This edit comes after the counts for u1 were made on the worker, so the next check shows
    // whether they are updated.
    store->upsertItem(completed(withStatus(task("start", t(10, 0)), ItemStatus::done), t(10, 11)));
    EXPECT_EQ(read(*store, "u1").counts, counted("u1")) << "the counts made aside are kept from the changes";

    const auto ask = [&](const QString& user) {
        return store->widgetItemsAside({day.start, day.nextStart, now, user, WidgetSnapshot::listLimit});
    };
    EXPECT_TRUE(ask("u1").isReady()) << "with its counts kept a read is cheap, and made at once";

    // A user whose counts are not kept yet: the read goes aside.
    QCoro::Task<std::optional<LocalStore::WidgetItems>> reading = ask("u");
    // The read must still be under way here, or the change below would not fall into it.
    EXPECT_FALSE(reading.isReady());
    // Committed between the start of the read and its end.
    store->upsertItem(completed(withStatus(task("late", t(10, 9)), ItemStatus::done), t(10, 12)));
    const std::optional<LocalStore::WidgetItems> found = runTask(std::move(reading));
    ASSERT_TRUE(found.has_value());
    // The expected counts are taken after the change, so a result from the state before it would
    // not match.
    EXPECT_EQ(found->counts, counted("u"));
    EXPECT_EQ(build(found->items, found->counts, *store, "u"), fromQueries(*store, "u"));
}
