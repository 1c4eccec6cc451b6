#include "DozudOru/root/WidgetBridge.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "platform/async/AfterFirstPaint.h"
#include "store/sqlite/SqliteDatabase.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

// What one edit makes SQLite read at scale, with everything that follows
// the items running: the reminder plan, the badge, the widget snapshot and
// the Today screen (its list and its all-items observation). Every whole
// read of the item table steps through each row; an edit must instead read
// only the rows it changed and what the indexes bound, and the turn of the
// minute, which changes no item, must read none and order none again.
namespace edit_reads_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

constexpr int itemCount = 10000;
const QString guestId = QStringLiteral("guest1");
const QString islandId = QStringLiteral("personal1");

class EditReads : public AppDataTest {
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        WidgetBridge::erase();
        WidgetBridge::setClock(&clock);
    }
    void TearDown() override
    {
        WidgetBridge::erase();
        WidgetBridge::setClock(nullptr);
        AppDataTest::TearDown();
    }

    // Overdue, today's, later, undated and done tasks, some with reminders
    // in the coming week.
    QList<Item> fill() const
    {
        const QDateTime now = clock.now();
        QList<Item> items;
        items.reserve(itemCount);
        for (int i = 0; i < itemCount; ++i) {
            Item item;
            item.id = QStringLiteral("item-%1").arg(i, 6, 10, QLatin1Char('0'));
            item.spaceId = islandId;
            item.title = QStringLiteral("Task %1").arg(i);
            item.createdBy = guestId;
            item.createdAt = item.updatedAt = now.addDays(-30);
            item.version = 1;
            switch (i % 5) {
            case 0: item.dueAt = now.addDays(-1 - i % 20); break;
            case 1: item.dueAt = now.addSecs(60 * (i % 600)); break;
            case 2: item.dueAt = now.addDays(2 + i % 60); break;
            case 3: break;
            default:
                item.status = ItemStatus::done;
                item.completedAt = now.addDays(-(i % 10));
            }
            if (i % 7 == 0 && item.status == ItemStatus::open)
                item.remindAt = now.addSecs(3600 * (1 + i % 150));
            items.append(item);
        }
        return items;
    }

    QList<Item> filled;

    // The guest's island filled with fill() (kept in `filled`), Today shown with its whole
    // list in, and what a start does once done: the badge and the widget
    // snapshot count their lists; an edit then moves those counts.
    void start(AppData& data, TodayModel& today)
    {
        Space island;
        island.id = islandId;
        island.owner = SpaceOwner{QStringLiteral("user"), guestId};
        island.kind = QStringLiteral("personal");
        island.name = QStringLiteral("Mine");
        data.store().saveSpaces({island});
        filled = fill();
        data.store().replaceItemsOfSpace(filled, islandId);
        WidgetBridge::activate(guestId);
        today.appear();
        // A long list is read whole once a window has painted (or the wait
        // for one ended); it then follows the edits.
        ASSERT_TRUE(QTest::qWaitFor([&] { return today.items() && !today.items()->isLoading(); }, eventWaitMs));
        runTask(data.sync());
        settle();
        clock.advance(1s);
        settle();
        untilQuiet(data.store().database());
    }

    // Until the store has stepped nothing for half a second: reads the start
    // left on real timers and workers (the wait for a paint ending, a
    // snapshot's pause) land before an edit is counted, however busy the
    // machine is.
    static void untilQuiet(const SqliteDatabase& database)
    {
        QElapsedTimer waited;
        waited.start();
        QElapsedTimer still;
        still.start();
        qint64 last = database.stepCounts().vm;
        while (still.elapsed() < 500 && waited.elapsed() < 20000) {
            QTest::qWait(50);
            const qint64 now = database.stepCounts().vm;
            if (now != last) {
                last = now;
                still.restart();
            }
        }
    }
};

TEST_F(EditReads, OneCompletionAtTenThousandItemsStepsThroughAFewHundredRows)
{
    const auto data = guest(guestId);
    TodayModel today(*data, Calendar::utc());
    ASSERT_NO_FATAL_FAILURE(start(*data, today));
    const QList<Item>& items = filled;

    // Two completions, each counted alone; the lesser count is the one's
    // own, as a busy machine can split a refresh that otherwise runs once.
    qint64 scanned = std::numeric_limits<qint64>::max();
    qint64 steps = std::numeric_limits<qint64>::max();
    for (const Item& done : {items.at(1), items.at(6)}) {
        untilQuiet(data->store().database());
        const SqliteDatabase::StepCounts before = data->store().database().stepCounts();
        ASSERT_TRUE(data->setCompleted(done, true));
        settle();
        clock.advance(1s);
        settle();
        const SqliteDatabase::StepCounts after = data->store().database().stepCounts();
        ASSERT_EQ(data->store().item(done.id)->status, ItemStatus::done);
        scanned = std::min(scanned, after.fullScan - before.fullScan);
        steps = std::min(steps, after.vm - before.vm);
    }
    RecordProperty("fullScanSteps", int(scanned));
    RecordProperty("vmSteps", int(steps));
    std::printf("one completion at %d items: %lld rows in full scans, %lld virtual machine steps\n", itemCount,
                static_cast<long long>(scanned), static_cast<long long>(steps));
    // A row stepped through costs the machine about ten steps.
    EXPECT_LE(scanned, 300);
    EXPECT_LE(steps, 10 * 300);
}

TEST_F(EditReads, TheMinutesTurnAtTenThousandItemsReadsNothingAndOrdersNothingAgain)
{
    const auto data = guest(guestId);
    TodayModel today(*data, Calendar::utc());
    ASSERT_NO_FATAL_FAILURE(start(*data, today));
    TodayView view(today);
    view.resize(460, 800);
    view.show();
    settle();
    view.refreshNow();
    const ItemsModel& list = *today.items();
    const Item* const* const ordered = list.order().data();
    QSignalSpy reset(&list, &ItemsModel::storedChanged);
    QSignalSpy turned(&today, &TodayModel::changed);

    const SqliteDatabase::StepCounts before = data->store().database().stepCounts();
    clock.advance(60s);
    settle();
    view.refreshNow();
    const SqliteDatabase::StepCounts after = data->store().database().stepCounts();

    ASSERT_FALSE(turned.isEmpty()) << "the clock did not turn";
    EXPECT_EQ(after.fullScan - before.fullScan, 0);
    EXPECT_EQ(after.vm - before.vm, 0);
    EXPECT_TRUE(reset.isEmpty());
    // Still the order made before the turn, not one made again.
    EXPECT_EQ(list.order().data(), ordered);
}

}  // namespace edit_reads_test
