#include "DozudOru/settings/ReminderScheduler.h"
#include "platform/notifications/InMemoryNotificationCenter.h"
#include "store/LocalStore.h"
#include "testing/ManualClock.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace reminder_scheduler_test {

using namespace std::chrono_literals;

class ReminderSchedulerTest : public ::testing::Test {
protected:
    ManualClock clock;
    InMemoryNotificationCenter notifications;
    std::unique_ptr<LocalStore> store = LocalStore::open();
    std::unique_ptr<ReminderScheduler> scheduler;
    QList<std::optional<QDateTime>> windows;

    void SetUp() override
    {
        notifications.setAuthorization(NotificationCenter::Authorization::authorized);
        scheduler = std::make_unique<ReminderScheduler>(*store, QStringLiteral("me"), notifications, clock);
        scheduler->onScheduled = [this](std::optional<QDateTime> until) { windows.append(until); };
    }

    Item task(const QString& id, std::optional<QDateTime> remindAt, ItemStatus status = ItemStatus::open,
              qint64 version = 1)
    {
        Item item;
        item.id = id;
        item.spaceId = QStringLiteral("s1");
        item.title = QStringLiteral("Task ") + id;
        item.status = status;
        item.remindAt = remindAt;
        item.createdBy = QStringLiteral("me");
        item.createdAt = item.updatedAt = clock.now().addDays(-1);
        item.version = version;
        return item;
    }

    QStringList planned() const
    {
        QStringList ids;
        for (const NotificationCenter::Request& request : notifications.pending())
            ids.append(request.identifier.mid(ReminderScheduler::identifierPrefix.size()));
        ids.sort();
        return ids;
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// The week's reminders are planned at the start, and each change replans
// only its own item: a new reminder joins, a completed or deleted item's
// goes, a moved one follows; one beyond the week or in the past is left out.
TEST_F(ReminderSchedulerTest, ThePlanFollowsEachChangedItem)
{
    const QDateTime now = clock.now();
    store->upsertItem(task("soon", now.addSecs(3600)));
    store->upsertItem(task("later", now.addDays(8)));
    store->upsertItem(task("past", now.addSecs(-60)));
    store->upsertItem(task("done", now.addSecs(7200), ItemStatus::done));
    scheduler->start();
    settle();
    EXPECT_EQ(planned(), QStringList({"soon"}));
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.last(), now.addDays(ReminderScheduler::windowDays));

    store->upsertItem(task("new", now.addDays(2)));
    settle();
    EXPECT_EQ(planned(), QStringList({"new", "soon"}));

    store->upsertItem(task("soon", now.addSecs(3600), ItemStatus::done, 2));
    settle();
    EXPECT_EQ(planned(), QStringList({"new"}));

    store->upsertItem(task("new", now.addDays(9), ItemStatus::open, 2));
    store->upsertItem(task("later", now.addDays(3), ItemStatus::open, 2));
    settle();
    EXPECT_EQ(planned(), QStringList({"later"}));
    EXPECT_EQ(notifications.pending().value(0).fireAt, now.addDays(3));

    store->deleteItem("later");
    settle();
    EXPECT_TRUE(planned().isEmpty());
    EXPECT_EQ(windows.size(), 1) << "only a plan of the whole week tells the window";
}

// A day after the last whole plan, the next change plans the week again:
// reminders that came into it are planned too.
TEST_F(ReminderSchedulerTest, AChangeADayLaterPlansTheWholeWeekAgain)
{
    const QDateTime now = clock.now();
    store->upsertItem(task("eighth-day", now.addDays(7).addSecs(3600)));
    scheduler->start();
    settle();
    EXPECT_TRUE(planned().isEmpty());
    clock.advance(std::chrono::hours(25));
    store->upsertItem(task("other", std::nullopt));
    settle();
    EXPECT_EQ(planned(), QStringList({"eighth-day"}));
    EXPECT_EQ(windows.size(), 2);
}

}  // namespace reminder_scheduler_test
