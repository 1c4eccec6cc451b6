#include "DozudOru/app/SettingsRecovery.h"
#include "DozudOru/app/StoreGuestWorkspace.h"
#include "ZazorKit/session/Session.h"
#include "api/records/Item.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"
#include "testing/InMemorySecretStore.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace settings_recovery_test {

// A guest who worked with one task, in a profile of its own (the store's
// folder under a temporary data home), whose settings file is then damaged.
class SettingsRecoveryTest : public ::testing::Test {
protected:
    TempDir home;
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    ManualClock clock;
    QString settingsPath = home.filePath(QStringLiteral("config/zazor.conf"));
    const QDateTime now = QDateTime(QDate(2026, 12, 30), QTime(23, 30), Qt::UTC);

    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        L10n::configure(QStringLiteral("en"), {});
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    std::unique_ptr<Session> session(QSettings& settings)
    {
        auto made = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, std::make_shared<InMemorySecretStore>()),
            &settings, [](ZazorClient::Auth auth) { return ZazorClient(ZazorClient::Config(), nullptr, std::move(auth)); },
            clock);
        made->setEarlierLocalUser(&EarlierGuestWorkspace::reopenableUser);
        return made;
    }

    // The guest's id, once its start has written the settings and its store.
    QString workedAsGuest()
    {
        QString id;
        {
            QSettings settings(settingsPath, QSettings::NativeFormat);
            settings.setValue(QStringLiteral("app.language"), QStringLiteral("ru"));
            const auto guest = session(settings);
            guest->startLocal();
            id = guest->user()->id;
            settings.setValue(QStringLiteral("zz.after"), QStringLiteral("a key written after the guest's"));
        }
        const std::unique_ptr<LocalStore> store = LocalStore::open(LocalStore::databaseURL(id));
        StoreGuestWorkspace workspace(*store, AuthUser(id, QString(), std::nullopt, std::nullopt, std::nullopt,
                                                       QStringLiteral("user"), QStringLiteral("active")),
                                      QStringLiteral("Me"), [](const QString&) {}, clock);
        return id;
    }

    QByteArray settingsBytes() const
    {
        QFile file(settingsPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSettings(const QByteArray& bytes) const
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::optional<SettingsRecovery::Outcome> repair()
    {
        return SettingsRecovery::repair(
            settingsPath, [](const QStringList& named) { return EarlierGuestWorkspace::find(named); }, now);
    }

    // The user a start with the settings as they are now opens.
    QString reopenedId()
    {
        QSettings settings(settingsPath, QSettings::NativeFormat);
        const auto started = session(settings);
        [[maybe_unused]] QCoro::Task<> restore = started->restore();
        return started->isLocal() ? started->user()->id : QString();
    }
};

struct Damage {
    const char* name;
    QByteArray (*damaged)(const QByteArray& sound);
    // Whether the keys the file held before the damage are kept.
    bool keepsOthers;
};

QByteArray randomBytes(const QByteArray&)
{
    QByteArray bytes(3000, '\0');
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.generate() & 0xFF);
    return bytes;
}

QByteArray cutInsideTheGuestsLine(const QByteArray& sound)
{
    const qsizetype line = sound.indexOf("localWorkspaceUser=");
    return sound.left(line + 40);
}

QByteArray brokenLineBeforeTheGuests(const QByteArray& sound)
{
    QByteArray broken = sound;
    broken.insert(sound.indexOf("localWorkspaceUser="), "not a line of the settings\n");
    return broken;
}

// Whatever the damage, the damaged file stays as it was under another
// name, the guest's own workspace (not a new one) opens at the next start,
// and the user is told where the file went.
TEST_F(SettingsRecoveryTest, ADamagedFileIsSetAsideAndTheGuestsWorkspaceReopens)
{
    const Damage damages[] = {{"random bytes", &randomBytes, false},
                              {"cut inside the guest's line", &cutInsideTheGuestsLine, true}};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString id = workedAsGuest();
        const QByteArray damaged = damage.damaged(settingsBytes());
        writeSettings(damaged);

        const std::optional<SettingsRecovery::Outcome> outcome = repair();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->workspaceFound);
        QFile aside(outcome->keptAs);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), damaged);
        EXPECT_TRUE(outcome->notice().contains(outcome->keptAs));

        EXPECT_EQ(reopenedId(), id);
        const QStringList stores =
            QDir(LocalStore::databaseFolder()).entryList({QStringLiteral("zazor-*.sqlite")}, QDir::Files);
        EXPECT_EQ(stores, QStringList{QFileInfo(LocalStore::databaseURL(id)).fileName()});
        QSettings settings(settingsPath, QSettings::NativeFormat);
        EXPECT_EQ(settings.value(QStringLiteral("app.language")).toString() == u"ru", damage.keepsOthers);

        LocalStore::erase(id);
        QFile::remove(outcome->keptAs);
    }
}

// A line that the settings never write is dropped with the damaged file
// set aside; the lines around it stay.
TEST_F(SettingsRecoveryTest, ABrokenLineIsDroppedAndTheOthersKept)
{
    const QString id = workedAsGuest();
    writeSettings(brokenLineBeforeTheGuests(settingsBytes()));
    const std::optional<SettingsRecovery::Outcome> outcome = repair();
    ASSERT_TRUE(outcome.has_value());
    QSettings settings(settingsPath, QSettings::NativeFormat);
    EXPECT_EQ(settings.value(QStringLiteral("app.language")).toString(), u"ru");
    EXPECT_EQ(Session::savedLocalUser(settings)->id, id);
}

// A sound file is left as it is; so is a damaged one of a profile that
// kept no guest's workspace, which is then only told of.
TEST_F(SettingsRecoveryTest, ASoundFileIsLeftAloneAndNoWorkspaceIsMadeUp)
{
    workedAsGuest();
    const QByteArray sound = settingsBytes();
    EXPECT_FALSE(repair().has_value());
    EXPECT_EQ(settingsBytes(), sound);
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("config"))).entryList({QStringLiteral("*damaged*")}).isEmpty());

    for (const QString& store : QDir(LocalStore::databaseFolder()).entryList({QStringLiteral("zazor-*")}, QDir::Files))
        QFile::remove(QDir(LocalStore::databaseFolder()).filePath(store));
    writeSettings(randomBytes({}));
    const std::optional<SettingsRecovery::Outcome> outcome = repair();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->workspaceFound);
    QSettings settings(settingsPath, QSettings::NativeFormat);
    EXPECT_FALSE(Session::savedLocalUser(settings).has_value());
}

// Settings that name no guest (emptied, or cut before the guest's line)
// do not make a guest's start begin a new workspace beside the one kept.
TEST_F(SettingsRecoveryTest, AGuestsStartReopensTheWorkspaceTheSettingsNoLongerName)
{
    const QString id = workedAsGuest();
    writeSettings(QByteArray());
    QSettings settings(settingsPath, QSettings::NativeFormat);
    const auto started = session(settings);
    started->startLocal();
    ASSERT_TRUE(started->isLocal());
    EXPECT_EQ(started->user()->id, id);
}

}  // namespace settings_recovery_test
