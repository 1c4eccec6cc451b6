#include "DozudOru/settings/ReminderScheduler.h"
#include "platform/notifications/InMemoryNotificationCenter.h"
#include "store/LocalStore.h"
#include "DozudOru/app/UserDefaults.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>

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

    // Runs the gathered changes at once rather than after the pause.
    void settle()
    {
        scheduler->flushChanges();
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

// A pass that waits for the permission longer than a newer one does not
// submit its older plan: here it would bring back the reminder of an item
// completed meanwhile. The newer pass plans the items of both.
TEST_F(ReminderSchedulerTest, OnlyTheNewestPassSubmits)
{
    const QDateTime now = clock.now();
    scheduler->start();
    settle();
    SharedOutcome<bool> first;
    SharedOutcome<bool> second;
    notifications.holdNextAuthorization(first);
    store->upsertItem(task("one", now.addSecs(3600)));
    settle();
    notifications.holdNextAuthorization(second);
    store->upsertItem(task("one", now.addSecs(3600), ItemStatus::done, 2));
    store->upsertItem(task("two", now.addSecs(7200)));
    settle();
    const quint64 submittedBefore = scheduler->passesSubmitted();
    second.resolve(true);
    settle();
    EXPECT_EQ(planned(), QStringList({"two"}));
    first.resolve(true);
    settle();
    EXPECT_EQ(planned(), QStringList({"two"})) << "the overtaken pass submitted nothing";
    EXPECT_EQ(scheduler->passesSubmitted(), submittedBefore + 1);
}

// A burst of changes is planned in one pass, after the pause.
TEST_F(ReminderSchedulerTest, RapidChangesArePlannedOnce)
{
    const QDateTime now = clock.now();
    scheduler->start();
    settle();
    const quint64 before = scheduler->passesStarted();
    for (int i = 0; i < 100; ++i)
        store->upsertItem(task(QStringLiteral("burst%1").arg(i % 10), now.addSecs(600 + i), ItemStatus::open, i + 1));
    EXPECT_EQ(scheduler->passesStarted(), before) << "nothing before the pause ends";
    ASSERT_TRUE(waitFor([&] { return planned().size() == 10; }));
    EXPECT_EQ(scheduler->passesStarted(), before + 1);
}

// The morning summaries: while the switch is on, one a day at the chosen
// local time from today while that is ahead, opening Today; none when off.
// Past and done reminders never plan.
TEST_F(ReminderSchedulerTest, MorningSummariesFollowTheSwitchAndTime)
{
    TempDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    UserDefaults::setStandard(&defaults);
    struct Case {
        bool on;
        int at;
        QTime now;
        int expected;
        const char* firstDay;
    };
    const QDate today(2026, 3, 4);
    for (const Case& c : {Case{false, 540, QTime(8, 0), 0, ""}, Case{true, 540, QTime(8, 0), 7, "2026-03-04"},
                          Case{true, 540, QTime(10, 0), 7, "2026-03-05"}, Case{true, 425, QTime(7, 4), 7, "2026-03-04"}}) {
        defaults.setValue(QStringLiteral("prefs.behavior"), QVariantMap{{QStringLiteral("morningSummary"), c.on}});
        defaults.setValue(QStringLiteral("prefs.summaryAt"), c.at);
        clock.setNow(QDateTime(today, c.now, Qt::LocalTime).toUTC());
        store->upsertItem(task("past", clock.now().addSecs(-60)));
        scheduler->rescheduleNow();
        settle();
        QList<NotificationCenter::Request> mornings;
        for (const NotificationCenter::Request& request : notifications.pending()) {
            if (request.identifier.startsWith(ReminderScheduler::identifierPrefix + QStringLiteral("morning:")))
                mornings.append(request);
        }
        SCOPED_TRACE(c.at);
        ASSERT_EQ(mornings.size(), c.expected);
        EXPECT_FALSE(planned().contains(QStringLiteral("past")));
        if (c.expected == 0)
            continue;
        std::sort(mornings.begin(), mornings.end(),
                  [](const auto& a, const auto& b) { return *a.fireAt < *b.fireAt; });
        EXPECT_EQ(mornings.first().identifier, ReminderScheduler::identifierPrefix + QStringLiteral("morning:") + c.firstDay);
        EXPECT_EQ(mornings.first().fireAt->toLocalTime().time(), QTime(c.at / 60, c.at % 60));
        EXPECT_EQ(mornings.first().userInfo.value(QStringLiteral("urlPath")).toString(), u"/today");
    }
    UserDefaults::setStandard(nullptr);
}

}  // namespace reminder_scheduler_test
