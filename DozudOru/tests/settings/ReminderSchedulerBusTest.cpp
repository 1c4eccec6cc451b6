#include "DozudOru/settings/ReminderScheduler.h"
#include "platform/notifications/FreedesktopNotificationCenter.h"
#include "store/LocalStore.h"
#include "testing/ManualClock.h"
#include "testing/WaitFor.h"

#include <QtDBus/QDBusConnection>

#include <gtest/gtest.h>

// A notification service of its own on a private session bus records each
// Notify call. Runs only under the private bus the test's wrapper starts
// (ZAZOR_PRIVATE_BUS), so that nothing reaches the desktop of whoever runs
// the tests.
namespace reminder_scheduler_bus_test {

class FakeService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;

public Q_SLOTS:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&, const QStringList&,
                const QVariantMap&, int)
    {
        summaries.append(summary);
        return uint(summaries.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

class ReminderSchedulerBus : public ::testing::Test {
protected:
    FakeService fake;

    void SetUp() override
    {
        if (qgetenv("ZAZOR_PRIVATE_BUS") != "1")
            GTEST_SKIP() << "needs the private session bus of its wrapper";
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    void TearDown() override
    {
        if (qgetenv("ZAZOR_PRIVATE_BUS") != "1")
            return;
        QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::sessionBus().unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
};

// The reminder waits in the running program and reaches the desktop's
// service at its time; a completed item's reminder is withdrawn first.
TEST_F(ReminderSchedulerBus, AReminderReachesTheDesktopAtItsTime)
{
    FreedesktopNotificationCenter center;
    ManualClock clock;
    clock.setNow(QDateTime::currentDateTimeUtc());
    std::unique_ptr<LocalStore> store = LocalStore::open();
    auto item = [&clock](const QString& id, qint64 seconds, ItemStatus status = ItemStatus::open, qint64 version = 1) {
        Item made;
        made.id = id;
        made.spaceId = QStringLiteral("s1");
        made.title = QStringLiteral("Call ") + id;
        made.status = status;
        made.remindAt = clock.now().addSecs(seconds);
        made.createdBy = QStringLiteral("me");
        made.createdAt = made.updatedAt = clock.now().addDays(-1);
        made.version = version;
        return made;
    };
    store->upsertItem(item("mum", 1));
    store->upsertItem(item("bank", 1));
    ReminderScheduler scheduler(*store, QStringLiteral("me"), center, clock);
    scheduler.start();
    ASSERT_TRUE(waitFor([&] { return center.pendingIdentifiers().size() == 2; }));
    store->upsertItem(item("bank", 1, ItemStatus::done, 2));
    scheduler.flushChanges();
    ASSERT_TRUE(waitFor([&] { return !fake.summaries.isEmpty(); }));
    EXPECT_EQ(fake.summaries, QStringList({"Call mum"}));
}

}  // namespace reminder_scheduler_bus_test

#include "ReminderSchedulerBusTest.moc"
