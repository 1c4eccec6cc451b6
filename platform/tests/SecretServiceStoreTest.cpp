#include "platform/secrets/SecretServiceStore.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>

#include <gtest/gtest.h>

namespace secret_service_store_test {

// These tests need a keyring of their own: ctest runs them through
// run-on-private-keyring.sh, which sets ZAZOR_PRIVATE_KEYRING. Anywhere else
// they skip, so that the user's keyring is never touched.
class SecretServiceStoreOnPrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"gnome-keyring-daemon", "dbus-run-session", "secret-tool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is missing";
        }
        if (qEnvironmentVariable("ZAZOR_PRIVATE_KEYRING") != QLatin1String("1"))
            GTEST_SKIP() << "runs only on a private keyring";
    }

    // The items secret-tool finds for the attributes.
    static int itemCount(const QString& service, const QString& account)
    {
        QProcess tool;
        tool.start("secret-tool", {"search", "--all", "service", service, "account", account});
        tool.waitForFinished(10000);
        return int(QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError()).count("label = "));
    }

    SecretServiceStore store;
};

TEST_F(SecretServiceStoreOnPrivateBus, StoresReplacesAndRemoves)
{
    EXPECT_EQ(store.read("zazor.test", "token"), std::nullopt);
    store.write("zazor.test", "token", "first");
    store.write("zazor.test", "token", "Қазақ ✓");
    EXPECT_EQ(itemCount("zazor.test", "token"), 1);
    EXPECT_EQ(store.read("zazor.test", "token"), QString("Қазақ ✓").toUtf8());

    const QByteArray notText("ok\xff\xfe\x00z", 6);
    store.write("zazor.test", "user", notText);
    EXPECT_EQ(store.read("zazor.test", "user"), notText);

    store.write("zazor.other", "token", "kept");
    store.remove("zazor.test", "missing");
    store.removeAll("zazor.test");
    EXPECT_EQ(store.read("zazor.test", "token"), std::nullopt);
    EXPECT_EQ(store.read("zazor.test", "user"), std::nullopt);
    EXPECT_EQ(store.read("zazor.other", "token"), QByteArray("kept"));
}

TEST_F(SecretServiceStoreOnPrivateBus, ALockedKeyringIsNotReadWithoutInteraction)
{
    store.write("zazor.locked", "token", "secret");
    QDBusMessage lock = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                       "org.freedesktop.Secret.Service", "Lock");
    lock << QVariant::fromValue(QList<QDBusObjectPath>{
        QDBusObjectPath("/org/freedesktop/secrets/aliases/default")});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(lock, QDBus::Block, 10000);
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();

    EXPECT_THROW(store.read("zazor.locked", "token", SecretStore::Interaction::forbidden), SecretStoreError);
}

}  // namespace secret_service_store_test
