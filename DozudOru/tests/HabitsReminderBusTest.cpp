#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "platform/notifications/FreedesktopNotificationCenter.h"
#include "testing/WaitFor.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>

// A notification service of its own on a private session bus: it records
// each Notify call. Runs only under the private bus the test's wrapper
// starts (ZAZOR_PRIVATE_BUS), so that nothing reaches the desktop of the
// person running the tests.
namespace habits_reminder_bus_test {

using namespace app_data_fixture;

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString summary;
        QString body;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body, const QStringList&,
                const QVariantMap&, int)
    {
        calls.append({summary, body});
        return uint(calls.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

class HabitsReminderBus : public AppDataTest {
protected:
    FakeNotifications fake;

    void SetUp() override
    {
        if (qgetenv("ZAZOR_PRIVATE_BUS") != "1")
            GTEST_SKIP() << "needs the private session bus of its wrapper";
        AppDataTest::SetUp();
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
        AppDataTest::TearDown();
    }
};

TEST_F(HabitsReminderBus, TheEveningQuestionReachesTheDesktopService)
{
    FreedesktopNotificationCenter center;
    // The model's clock stands an hour back, half a minute before the habit's
    // time, so that the reminder falls due at once on the desktop's clock.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    const QTime at(before.time().hour(), before.time().minute());
    clock.setNow(QDateTime(before.date(), at, Qt::LocalTime).addSecs(-30).toUTC());
    HabitsModel model(client(), true, HabitsModel::Services{&center, &clock, {}});
    const QByteArray remindAt = at.toString(QStringLiteral("HH:mm")).toLatin1();
    service.answer("GET /api/v1/habits", 200,
                   R"({"habits":[{"id":"h1","spaceId":"s1","title":"Run","kind":"build","icon":"move","target":3,
                       "plan":[],"remindAt":")" + remindAt + R"(","privacy":{"mode":"me","people":[],
                       "show":{"name":true,"streak":true,"week":false,"slips":false}},"triggers":[],
                       "createdAt":"2026-01-01T00:00:00.000Z"}],"marks":[],"supported":[],"sprouts":[]})");
    runTask(model.load());
    ASSERT_TRUE(waitFor([&] { return !fake.calls.isEmpty(); }));
    EXPECT_EQ(fake.calls.size(), 1);
    EXPECT_EQ(fake.calls.first().summary, u"Habits");
    EXPECT_EQ(fake.calls.first().body, u"How did the day go? Check in your habits — it takes a minute.");
}

}  // namespace habits_reminder_bus_test

#include "HabitsReminderBusTest.moc"
