#include "store/TodayItems.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace today_items_test {

Item due(const char* id, const QDateTime& at, const char* spaceId = "s1")
{
    Item result = item(QString::fromLatin1(id), QStringLiteral("Task"), 1, QString::fromLatin1(spaceId));
    result.dueAt = at;
    return result;
}

Item repeating(Item item, const QString& missed)
{
    Recurrence rule;
    rule.missed = missed;
    item.recurrence = rule;
    return item;
}

// Noon of the 10th in `zone`; the next day and the end of the week ahead
// start at midnight there.
TodayItems::Query queryIn(const QTimeZone& zone)
{
    TodayItems::Query query;
    query.userId = QStringLiteral("u1");
    query.now = QDateTime(QDate(2025, 3, 10), QTime(12, 0), zone);
    query.tomorrow = QDateTime(QDate(2025, 3, 11), QTime(0, 0), zone);
    query.limit = QDateTime(QDate(2025, 3, 18), QTime(0, 0), zone);
    query.rows = 40;
    return query;
}

}  // namespace today_items_test

using namespace today_items_test;

// The sections split at now, at the next midnight and at the end of the days
// looked ahead, in the list's order; repeating items whose misses are
// forgiven stand with today's; done, unscheduled and far items stay out.
TEST(TodayItems, ReadsTheFirstRowsOfEachSectionInTheListsOrder)
{
    auto store = memoryStore();
    const QTimeZone utc = QTimeZone::utc();
    const auto on = [&](int day, int hour, int minute = 0) {
        return QDateTime(QDate(2025, 3, day), QTime(hour, minute), utc);
    };
    store->upsertItem(due("o1", on(9, 9)));
    store->upsertItem(due("o2", on(10, 11, 59), "s2"));
    store->upsertItem(repeating(due("r1", on(8, 9)), Recurrence::missedSkip));
    store->upsertItem(repeating(due("r2", on(8, 9)), Recurrence::missedOverdue));
    store->upsertItem(due("t1", on(10, 12)));
    store->upsertItem(due("t2", on(10, 23, 59), "s2"));
    store->upsertItem(due("tl", on(10, 14)));
    Item marked = due("t3", on(10, 23, 59));
    marked.important = true;
    store->upsertItem(marked);
    store->upsertItem(due("l1", on(11, 0)));
    store->upsertItem(due("l2", on(17, 23, 59)));
    // Out of every section: past the week, done, unscheduled, someone else's
    // (the first and the third still in the whole list).
    store->upsertItem(due("x1", on(18, 0)));
    store->upsertItem(withStatus(due("x2", on(9, 9)), ItemStatus::done));
    store->upsertItem(item(QStringLiteral("x3")));
    store->upsertItem(assignedTo(due("x4", on(9, 9)), QStringLiteral("u2")));
    // Listed without a due time: a note.
    Item note = item(QStringLiteral("n1"));
    note.type = ItemType::note;
    store->upsertItem(note);
    store->upsertItem(assignedTo(due("m1", on(10, 13)), QStringLiteral("u1")));

    struct Case {
        const char* name;
        std::function<void(TodayItems::Query&)> adjust;
        QStringList overdue, today, later;
        qint64 overdueCount, todayCount, laterCount, listed;
    };
    const Case cases[] = {
        {"everything", [](TodayItems::Query&) {}, {"r2", "o1", "o2"}, {"r1", "t1", "m1", "tl", "t2", "t3"},
         {"l1", "l2"}, 3, 6, 2, 14},
        {"the timeline's rows left out", [](TodayItems::Query& q) { q.excludedIds = {"tl", "m1"}; },
         {"r2", "o1", "o2"}, {"r1", "t1", "t2", "t3"}, {"l1", "l2"}, 3, 4, 2, 14},
        {"favourite island first", [](TodayItems::Query& q) { q.favoriteSpaceIds = {"s2"}; },
         {"o2", "r2", "o1"}, {"t2", "r1", "t1", "m1", "tl", "t3"}, {"l1", "l2"}, 3, 6, 2, 14},
        {"important first", [](TodayItems::Query& q) { q.importantFirst = true; }, {"r2", "o1", "o2"},
         {"t3", "r1", "t1", "m1", "tl", "t2"}, {"l1", "l2"}, 3, 6, 2, 14},
        {"favourites, then important, two rows a section",
         [](TodayItems::Query& q) {
             q.favoriteSpaceIds = {"s2"};
             q.importantFirst = true;
             q.rows = 2;
         },
         {"o2", "r2"}, {"t2", "t3"}, {"l1", "l2"}, 3, 6, 2, 14},
        {"one island", [](TodayItems::Query& q) { q.spaceId = QStringLiteral("s2"); }, {"o2"}, {"t2"}, {}, 1, 1, 0,
         14},
        {"mine only", [](TodayItems::Query& q) { q.assignee = QStringLiteral("u1"); }, {}, {"m1"}, {}, 0, 1, 0, 1},
        {"two rows a section", [](TodayItems::Query& q) { q.rows = 2; }, {"r2", "o1"}, {"r1", "t1"}, {"l1", "l2"}, 3,
         6, 2, 14},
        {"counts only", [](TodayItems::Query& q) { q.rows = 0; }, {}, {}, {}, 3, 6, 2, 14},
        {"the plain rows before two on the timeline",
         [&](TodayItems::Query& q) { q.plainOnTimelineBefore = on(10, 14); }, {"r2", "o1", "o2"},
         {"r1", "tl", "t2", "t3"}, {"l1", "l2"}, 3, 4, 2, 14},
        // t1 is both named and plain, r1 a forgiven repeat named.
        {"named and plain rows on the timeline",
         [&](TodayItems::Query& q) {
             q.plainOnTimelineBefore = on(10, 14);
             q.excludedIds = {"r1", "t1", "tl"};
         },
         {"r2", "o1", "o2"}, {"t2", "t3"}, {"l1", "l2"}, 3, 2, 2, 14},
    };
    for (const Case& c : cases) {
        TodayItems::Query query = queryIn(utc);
        c.adjust(query);
        const TodayItems::Summary summary = TodayItems::read(*store, query);
        EXPECT_EQ(item_test::ids(summary.overdue.first), c.overdue) << c.name;
        EXPECT_EQ(item_test::ids(summary.today.first), c.today) << c.name;
        EXPECT_EQ(item_test::ids(summary.later.first), c.later) << c.name;
        EXPECT_EQ(summary.overdue.count, c.overdueCount) << c.name;
        EXPECT_EQ(summary.today.count, c.todayCount) << c.name;
        EXPECT_EQ(summary.later.count, c.laterCount) << c.name;
        EXPECT_EQ(summary.listed, c.listed) << c.name;
        // The counts of a read without the excluded items and with other
        // rows give the same answer.
        TodayItems::Query plain = query;
        plain.excludedIds.clear();
        plain.rows = 1;
        ASSERT_TRUE(TodayItems::sameCounts(plain, query)) << c.name;
        const TodayItems::Summary counted = TodayItems::read(*store, plain);
        EXPECT_EQ(TodayItems::read(*store, query, &counted), summary) << c.name;
        // Counted before the timeline's plain rows were known.
        plain.plainOnTimelineBefore.reset();
        const TodayItems::Summary early = TodayItems::read(*store, plain);
        EXPECT_EQ(TodayItems::read(*store, query, &early), summary) << c.name;
    }
    TodayItems::Query later = queryIn(utc);
    later.now = later.now.addSecs(60);
    EXPECT_FALSE(TodayItems::sameCounts(queryIn(utc), later));
    // Done or gone are not held; past the week or unscheduled are.
    const QSet<QString> held{"t1", "x1", "x3", "n1"};
    EXPECT_EQ(TodayItems::listedIds(*store, queryIn(utc), {"t1", "x1", "x2", "x3", "n1", "nope"}), held);
}

// The day's edges are the calendar's: an item due at 23:30 UTC is today's in
// London and tomorrow's in Almaty (UTC+5 or +6), and one due past the week
// there is in no section.
TEST(TodayItems, SplitsTheDaysInTheCalendarsTimeZone)
{
    auto store = memoryStore();
    const QTimeZone utc = QTimeZone::utc();
    store->upsertItem(due("late", QDateTime(QDate(2025, 3, 10), QTime(23, 30), utc)));
    store->upsertItem(due("edge", QDateTime(QDate(2025, 3, 17), QTime(20, 0), utc)));
    store->upsertItem(due("past", QDateTime(QDate(2025, 3, 10), QTime(5, 0), utc)));

    const QTimeZone london("Europe/London");
    const QTimeZone almaty("Asia/Almaty");
    ASSERT_TRUE(london.isValid() && almaty.isValid());
    const TodayItems::Summary inLondon = TodayItems::read(*store, queryIn(london));
    EXPECT_EQ(item_test::ids(inLondon.overdue.first), QStringList{"past"});
    EXPECT_EQ(item_test::ids(inLondon.today.first), QStringList{"late"});
    EXPECT_EQ(item_test::ids(inLondon.later.first), QStringList{"edge"});
    EXPECT_EQ(inLondon.dueBeforeLimit, 3);
    const TodayItems::Summary inAlmaty = TodayItems::read(*store, queryIn(almaty));
    // Noon in Almaty is 6:00 or 7:00 UTC: the 5:00 one is overdue either way.
    EXPECT_EQ(item_test::ids(inAlmaty.overdue.first), QStringList{"past"});
    EXPECT_EQ(item_test::ids(inAlmaty.today.first), QStringList{});
    EXPECT_EQ(item_test::ids(inAlmaty.later.first), QStringList{"late"});
    EXPECT_EQ(inAlmaty.dueBeforeLimit, 2);
    EXPECT_EQ(inAlmaty.listed, 3) << "the whole list holds it still";
}

// The items past the list's look ahead: favourites first, then by due time,
// counted in all while only the first rows are read; done ones, someone
// else's and those of other islands stay out.
TEST(TodayItems, ReadsTheFirstUpcomingItemsAndCountsThemAll)
{
    auto store = memoryStore();
    const QTimeZone utc = QTimeZone::utc();
    const auto on = [&](int day) { return QDateTime(QDate(2025, 3, day), QTime(9, 0), utc); };
    store->upsertItem(due("week", on(17)));
    store->upsertItem(due("u1", on(20)));
    store->upsertItem(due("u2", on(25), "s2"));
    store->upsertItem(due("u3", QDateTime(QDate(2026, 1, 1), QTime(0, 0), utc)));
    store->upsertItem(withStatus(due("done", on(21)), ItemStatus::done));
    store->upsertItem(assignedTo(due("theirs", on(22)), QStringLiteral("u2")));

    struct Case {
        const char* name;
        std::function<void(TodayItems::Query&)> adjust;
        QStringList first;
        qint64 count;
    };
    const Case cases[] = {
        {"every island", [](TodayItems::Query&) {}, {"u1", "u2", "u3"}, 3},
        {"two rows", [](TodayItems::Query& q) { q.rows = 2; }, {"u1", "u2"}, 3},
        {"favourite island first", [](TodayItems::Query& q) { q.favoriteSpaceIds = {"s2"}; }, {"u2", "u1", "u3"}, 3},
        {"one island", [](TodayItems::Query& q) { q.spaceId = QStringLiteral("s2"); }, {"u2"}, 1},
        {"counts only", [](TodayItems::Query& q) { q.rows = 0; }, {}, 3},
        {"mine only", [](TodayItems::Query& q) { q.assignee = QStringLiteral("u1"); }, {}, 0},
    };
    for (const Case& c : cases) {
        TodayItems::Query query = queryIn(utc);
        c.adjust(query);
        const TodayItems::Section upcoming = TodayItems::upcoming(*store, query);
        EXPECT_EQ(item_test::ids(upcoming.first), c.first) << c.name;
        EXPECT_EQ(upcoming.count, c.count) << c.name;
        EXPECT_EQ(TodayItems::upcoming(*store, TodayItems::upcomingPart(query)), upcoming)
            << c.name << ": the part of the query it reads gives the same";
    }
}
