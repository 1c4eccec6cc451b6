/*
 * Drives TodayTimelineModel with a fixed clock and scripted service answers, then compares the
 * rows it shows. Device items enter through setLocal and service rows through load; both feed one
 * list of entries, which the tests read back in order. A test has to script its answers before it
 * runs load, and has to move the clock itself, because time stands still otherwise. Lists above a
 * size threshold are built on a worker, so the last test waits on the event loop where the others
 * read the entries at once.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/TodayTimelineModel.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace app_data_fixture;

namespace today_timeline_test {

// The day here is the base date of at() and also stands as text in the query checks, so the three
// have to change together.
const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

// Times are UTC and relative to the fixed day: at(-1, 10, 0) is 14 January, 10:00. Hour and minute
// must be a valid QTime, so 24 or 60 cannot be used to roll over; add to dayOffset or use addSecs.
QDateTime at(int dayOffset, int hour, int minute)
{
    return QDateTime(QDate(2026, 1, 15).addDays(dayOffset), QTime(hour, minute), Qt::UTC);
}

// The title equals the id and no assignee is set, so an item counts as unassigned until a test
// gives it one. Creation lies ten days back, before the earliest due date used here.
Item task(const QString& id, std::optional<QDateTime> due)
{
    Item item{.id = id, .spaceId = QStringLiteral("sp1"), .title = id, .dueAt = due};
    item.createdBy = QStringLiteral("me");
    item.createdAt = at(-10, 8, 0);
    item.updatedAt = item.createdAt;
    return item;
}

QStringList keys(const QList<TodayTimeline::Entry>& entries)
{
    QStringList out;
    for (const TodayTimeline::Entry& entry : entries)
        out.append(entry.key);
    return out;
}

// extra goes in right before the closing brace, so it must be empty or begin with a comma. The
// four values are filled in by a single arg call, so a percent sign inside one of them is not
// taken for a placeholder; %2 serves as both item id and title.
QByteArray serverRow(const QString& key, const QString& itemId, const QDateTime& due, const QString& extra = {})
{
    return QStringLiteral(R"({"key":"%1","itemId":"%2","title":"%2","type":"event","spaceId":"sp9","done":false,)"
                          R"("dueAt":"%3","recurring":false,"current":true,"important":false,"assignees":[]%4})")
        .arg(key, itemId, due.toString(Qt::ISODateWithMs), extra)
        .toUtf8();
}

// Each test gets a new clock and a new service. The models are locals of the test bodies, so they
// are destroyed before the clock and the service they work with.
class TodayTimelineModelTest : public ::testing::Test {
protected:
    ManualClock clock{noon};
    ScriptedService service;

    // The UTC calendar puts the day's borders at UTC midnight whatever the zone of the machine
    // running the tests. The user is "me", which the assignee checks rely on.
    std::unique_ptr<TodayTimelineModel> model()
    {
        return std::make_unique<TodayTimelineModel>(ZazorClient(testConfig(), nullptr).onDevice(service.transport()),
                                                    QStringLiteral("me"), clock, Calendar::utc());
    }
    // entries is a bare, comma-separated run of rows that gets its brackets here, while external
    // must already be a whole JSON array.
    void answerPage(const QByteArray& entries, const QByteArray& external = "[]")
    {
        service.answer("GET /api/v1/calendar", 200, "{\"entries\":[" + entries + "],\"external\":" + external + "}");
    }
};


// The device's items as today's rows, at a fixed noon.
TEST_F(TodayTimelineModelTest, ExpandsTheDevicesItemsIntoTodaysRows)
{
    Item overdue = task(QStringLiteral("overdue"), at(-1, 10, 0));
    Item timed = task(QStringLiteral("timed"), at(0, 15, 0));
    timed.startAt = at(0, 14, 0);
    Item point = task(QStringLiteral("point"), at(0, 9, 0));
    Item allDay = task(QStringLiteral("allDay"), at(0, 23, 59));
    // Earlier occurrences than the current one are gone once past; today's
    // is still ahead.
    Item repeating = task(QStringLiteral("repeating"), at(-3, 15, 30));
    // The first due date is 12 January, 15:30; the default rule has to reach 15 January at the
    // same time of day, which is checked on the fourth row.
    repeating.recurrence = Recurrence{};
    Item doneToday = task(QStringLiteral("doneToday"), at(0, 8, 0));
    doneToday.status = ItemStatus::done;
    doneToday.completedAt = at(0, 8, 5);
    Item someoneElses = task(QStringLiteral("someoneElses"), at(0, 11, 0));
    someoneElses.assigneeId = QStringLiteral("u2");
    Item undated = task(QStringLiteral("undated"), std::nullopt);
    Item tomorrow = task(QStringLiteral("tomorrow"), at(1, 9, 0));

    auto timeline = model();
    timeline->setLocal({overdue, timed, point, allDay, repeating, doneToday, someoneElses, undated, tomorrow});

    QStringList itemIds;
    for (const TodayTimeline::Entry& entry : timeline->entries())
        itemIds.append(entry.itemId.value_or(QString()));
    // Nine items go in and five rows come out. Yesterday's open task, another person's task, the
    // undated one and tomorrow's give no row, while a task finished today keeps its place at
    // 08:00.
    EXPECT_EQ(itemIds, (QStringList{"doneToday", "point", "timed", "repeating", "allDay"}));
    const TodayTimeline::Entry& done = timeline->entries().at(0);
    EXPECT_TRUE(done.done);
    EXPECT_EQ(timeline->entries().at(2).startAt, at(0, 14, 0));
    EXPECT_EQ(timeline->entries().at(3).dueAt, at(0, 15, 30));
}

// Mine-only narrows both sides: the service is asked with "mine" and only
// items assigned to the user expand; switching back brings unassigned ones.
TEST_F(TodayTimelineModelTest, MineOnlyNarrowsTheServiceAndTheDevice)
{
    Item mine = task(QStringLiteral("mine"), at(0, 10, 0));
    mine.assigneeId = QStringLiteral("me");
    Item unassigned = task(QStringLiteral("unassigned"), at(0, 11, 0));
    Item theirs = task(QStringLiteral("theirs"), at(0, 13, 0));
    theirs.assigneeId = QStringLiteral("u2");
    answerPage({});
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");

    auto timeline = model();
    timeline->setLocal({mine, unassigned, theirs});
    runTask(timeline->load(QStringLiteral("me")));
    // Fully decoded, so the colons in the times compare as plain text.
    const QString query = service.requests.at(0).url.query(QUrl::FullyDecoded);
    EXPECT_TRUE(query.contains(QStringLiteral("from=2026-01-15T00:00:00.000Z"))) << query.toStdString();
    EXPECT_TRUE(query.contains(QStringLiteral("to=2026-01-15T23:59:59.000Z"))) << query.toStdString();
    EXPECT_TRUE(query.contains(QStringLiteral("mine=true"))) << query.toStdString();
    EXPECT_EQ(keys(timeline->entries()).size(), 1);
    EXPECT_EQ(timeline->entries().at(0).itemId, QStringLiteral("mine"));

    runTask(timeline->load(std::nullopt));
    // The first load made two requests, the page and the outside calendars, so index 2 is the page
    // request of the second load.
    EXPECT_FALSE(service.requests.at(2).url.query().contains(QStringLiteral("mine")));
    QStringList itemIds;
    for (const TodayTimeline::Entry& entry : timeline->entries())
        itemIds.append(*entry.itemId);
    // The item assigned to u2 stays out even without the narrowing; only the unassigned one comes
    // back.
    EXPECT_EQ(itemIds, (QStringList{"mine", "unassigned"}));
}

// The service's rows merge with the device's: declined guest events never
// show, outside events follow the merged rows and an unknown outside
// calendar gives no name and hue 210.
TEST_F(TodayTimelineModelTest, MergesServiceAndOutsideRows)
{
    // s3 and the device's item share the item id "local" but differ in due time, 10:00 against
    // 10:30. They must become one row, and the due time tells which side won.
    answerPage(serverRow("s1", "x1", at(0, 8, 0)) + "," + serverRow("s2", "x2", at(0, 9, 0), R"(,"guest":{"status":"declined"})")
                   + "," + serverRow("s3", "local", at(0, 10, 0)),
               R"([{"key":"e1","calendarId":"c1","title":"Match","allDay":false,"start":"2026-01-15T06:00:00Z","end":"2026-01-15T07:00:00Z"},
                   {"key":"e2","calendarId":"gone","title":"Other","allDay":false,"start":"2026-01-15T05:00:00Z"}])");
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[{"id":"c1","name":"Work","hue":40,"visible":true}]})");

    auto timeline = model();
    timeline->setLocal({task(QStringLiteral("local"), at(0, 10, 30))});
    runTask(timeline->load(std::nullopt));

    const QList<TodayTimeline::Entry>& rows = timeline->entries();
    // Three service rows, one device item and two outside events make four rows: s2 is declined
    // and s3 merges with the device's item.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0).key, QStringLiteral("s1"));
    EXPECT_EQ(rows.at(1).itemId, QStringLiteral("local"));
    EXPECT_EQ(rows.at(1).dueAt, at(0, 10, 30));
    // e1 starts at 06:00 and e2 at 05:00, both before s1 at 08:00, yet they come last and in the
    // order of the answer: outside events are not sorted in by time.
    EXPECT_EQ(rows.at(2).key, QStringLiteral("e1"));
    EXPECT_EQ(rows.at(2).calendarName, QStringLiteral("Work"));
    EXPECT_EQ(rows.at(2).hue, 40);
    EXPECT_EQ(rows.at(3).key, QStringLiteral("e2"));
    EXPECT_EQ(rows.at(3).calendarName, std::nullopt);
    EXPECT_EQ(rows.at(3).hue, 210);
}

// Failed loads keep the rows of the last good answer, and the local items
// still reach the rows; the outside calendars are asked for until one exists.
TEST_F(TodayTimelineModelTest, FailedLoadsKeepWhatIsShown)
{
    answerPage(serverRow("s1", "x1", at(0, 8, 0)));
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
    auto timeline = model();
    runTask(timeline->load(std::nullopt));
    ASSERT_EQ(keys(timeline->entries()), QStringList{"s1"});

    service.answer("GET /api/v1/calendar", 500, R"({"error":{"code":"boom","message":"boom"}})");
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[{"id":"c1","name":"Work","hue":40,"visible":true}]})");
    runTask(timeline->load(std::nullopt));
    // This rebuild comes after the failed load, so s1 at 08:00 can only come from the earlier
    // answer; the local item at 09:00 follows it.
    timeline->setLocal({task(QStringLiteral("local"), at(0, 9, 0))});
    EXPECT_EQ(timeline->entries().size(), 2);
    EXPECT_EQ(timeline->entries().at(0).key, QStringLiteral("s1"));

    runTask(timeline->load(std::nullopt));
    // Three loads make two calendar requests: the empty list is asked for again, the one holding
    // c1 is not.
    EXPECT_EQ(service.count("GET /api/v1/me/calendars"), 2);
}

// A row counts for today when its span touches the day's window.
TEST_F(TodayTimelineModelTest, KeepsRowsWhoseSpanTouchesToday)
{
    struct Case {
        const char* name;
        QDateTime due;
        std::optional<QDateTime> start;
        bool kept;
    };
    // A row without a start still has some length before midnight: due 23:40 yesterday it reaches
    // into today, due 23:20 it does not. The window ends at 23:59:59, so midnight tomorrow is one
    // second outside. The fourth case has neither end in today but covers all of it.
    const Case cases[] = {
        {"due 20 min before midnight yesterday", at(0, 0, 0).addSecs(-20 * 60), std::nullopt, true},
        {"due 40 min before midnight yesterday", at(0, 0, 0).addSecs(-40 * 60), std::nullopt, false},
        {"due in the last minute of today", at(0, 23, 59), std::nullopt, true},
        {"from yesterday to tomorrow", at(1, 10, 0), at(-1, 10, 0), true},
        {"tomorrow at midnight", at(1, 0, 0), std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A new model per case keeps rows of the case before from being counted; startAt is left
        // out of the JSON altogether when the case has no start.
        answerPage(serverRow("s", "x", c.due, c.start ? QStringLiteral(R"(,"startAt":"%1")").arg(c.start->toString(Qt::ISODateWithMs)) : QString()));
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        auto timeline = model();
        runTask(timeline->load(std::nullopt));
        EXPECT_EQ(timeline->entries().size(), c.kept ? 1 : 0) << c.name;
    }
}

// Equal inputs tell nobody; only setLocal and load rebuild, so midnight
// alone moves nothing until the next one.
TEST_F(TodayTimelineModelTest, SignalsOnlyRealChanges)
{
    auto timeline = model();
    QSignalSpy entries(timeline.get(), &TodayTimelineModel::entriesChanged);
    const QList<Item> items{task(QStringLiteral("a"), at(0, 15, 0))};
    timeline->setLocal(items);
    timeline->setLocal(items);
    EXPECT_EQ(entries.count(), 1);

    clock.setNow(at(1, 0, 30));
    EXPECT_EQ(timeline->entries().size(), 1);
    // The list is the same as before but the day is now 16 January, so equal items alone are no
    // reason to skip the rebuild. The task due on 15 January drops out, which is the second
    // signal.
    timeline->setLocal(items);
    EXPECT_TRUE(timeline->entries().isEmpty());
    EXPECT_EQ(entries.count(), 2);
}

// A long day is built on the worker: the rows follow a moment later, the
// last of several rebuilds asked meanwhile wins, and a model gone while its
// build runs takes the answer with it.
TEST_F(TodayTimelineModelTest, BuildsALongDayOnTheWorker)
{
    // Sixty items in a row share a minute, and the minutes run from 13:00 to 13:09 before starting
    // over: i = 125 gives 13:02, i = 605 gives 13:00 again. The order among equal times therefore
    // matters to the key comparison too.
    const auto day = [](const QString& prefix, int count) {
        QList<Item> items;
        for (int i = 0; i < count; ++i)
            items.append(task(prefix + QString::number(i), at(0, 13, i % 600 / 60)));
        return items;
    };
    // Just above the threshold, so that setLocal hands the build to the worker.
    const qsizetype rows = TodayTimelineModel::workerFrom + 10;
    const QList<Item> first = day(QStringLiteral("a"), int(rows));
    QList<Item> second = first;
    // Removing one item and adding one keeps the length the same and above the threshold; only the
    // keys tell the two lists apart.
    second.removeFirst();
    second.append(task(QStringLiteral("late"), at(0, 22, 0)));
    // Calls build directly with the same window, noon and calendar the model should use, so the
    // worker's rows are held against a build made in place.
    const auto expected = [&](const QList<Item>& items) {
        TodayTimelineModel::Sources sources;
        sources.local = items;
        sources.viewer = QStringLiteral("me");
        return keys(TodayTimelineModel::build(sources, at(0, 0, 0), at(1, 0, 0).addSecs(-1), noon, Calendar::utc()));
    };

    auto timeline = model();
    QSignalSpy entries(timeline.get(), &TodayTimelineModel::entriesChanged);
    timeline->setLocal(first);
    EXPECT_TRUE(timeline->isBuilding());
    timeline->setLocal(second);
    // The wait runs the event loop, which lets the worker's answer arrive. Checking the keys as
    // well as isBuilding makes sure the rows are those of the second list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timeline->isBuilding() && keys(timeline->entries()) == expected(second); }, eventWaitMs));
    // The first list's rows may or may not show before the second's, so one signal or two are both
    // fine.
    EXPECT_LE(entries.count(), 2);
    EXPECT_EQ(timeline->local().size(), second.size());

    // Gone with a build under way, and another model's build after it.
    timeline->setLocal(first);
    // No events are processed between setLocal and this reset, so the model goes before any answer
    // could be delivered to it; the wait further down then gives a late answer the chance to
    // arrive.
    timeline.reset();
    auto next = model();
    next->setLocal(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next->isBuilding(); }, eventWaitMs));
    EXPECT_EQ(keys(next->entries()), expected(second));
}

}  // namespace today_timeline_test
