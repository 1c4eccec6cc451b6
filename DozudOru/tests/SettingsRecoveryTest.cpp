#include "DozudOru/app/SettingsRecovery.h"
#include "DozudOru/app/StoreGuestWorkspace.h"
#include "ZazorKit/session/Session.h"
#include "api/records/Item.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Storage.h"
#include "platform/settings/SettingsWrite.h"
#include "store/LocalStore.h"
#include "testing/FileSizeLimit.h"
#include "testing/InMemorySecretStore.h"
#include "testing/ManualClock.h"
#include "testing/LanguageScope.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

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
        // The notice says what was done: settings read and kept, or all reset.
        EXPECT_EQ(outcome->keptSome, damage.keepsOthers);
        EXPECT_EQ(outcome->notice().contains(QStringLiteral("settings that could be read were kept")),
                  damage.keepsOthers)
            << outcome->notice().toStdString();
        EXPECT_EQ(outcome->notice().contains(QStringLiteral("settings were reset")), !damage.keepsOthers)
            << outcome->notice().toStdString();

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

// The settings read a carriage return as a line break, so a line with one
// inside (not at its end) is no line of theirs: it goes with the others
// that are not, rather than giving keys they cannot write back. The guest's
// workspace, whose move into an account is under way, is then named again
// with that account, and the notice says it was found because the settings
// now hold it.
TEST_F(SettingsRecoveryTest, ALineWithACarriageReturnInsideGoesAndTheWorkspaceFoundIsKept)
{
    const QString id = workedAsGuest();
    LocalStore::open(LocalStore::databaseURL(id))->claimLocalTransfer(QStringLiteral("account-7"));
    const QByteArray damaged = "m" + QByteArray(6, '\r') + "/=r" + QByteArray(4, '\r') + "=ra\n"
                               "[\x07ol\x7f" "d)en=r" + QByteArray(4, '\r') + "=ra\n"
                               "[\x07ol\x7f" "d)en\x80";
    writeSettings(damaged);

    const std::optional<SettingsRecovery::Outcome> outcome = repair();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->repaired);
    EXPECT_FALSE(outcome->keptSome);
    EXPECT_TRUE(outcome->workspaceFound);
    EXPECT_TRUE(outcome->notice().contains(QStringLiteral("were found"))) << outcome->notice().toStdString();
    QSettings settings(settingsPath, QSettings::NativeFormat);
    ASSERT_TRUE(Session::savedLocalUser(settings).has_value()) << settingsBytes().toStdString();
    EXPECT_EQ(Session::savedLocalUser(settings)->id, id);
    EXPECT_EQ(settings.value(QStringLiteral("localTransferAccount")).toString(), u"account-7");
    EXPECT_FALSE(settingsBytes().contains('\r'));
    EXPECT_FALSE(repair().has_value()) << "repaired again at the next start";
    QFile::remove(outcome->keptAs);
}

// The workspace found is told of only once the settings hold it: a disk
// that takes what was kept but not the guest's user besides leaves the
// repaired file without it, and the notice says what was kept alone.
TEST_F(SettingsRecoveryTest, AWorkspaceFoundIsToldOfOnlyOnceTheSettingsHoldIt)
{
    workedAsGuest();
    const QByteArray kept = "[General]\napp.language=ru\n";
    writeSettings(kept + "not a line of the settings\n");
    // Looked for before the disk fills: the store is read as it is.
    const std::optional<EarlierGuestWorkspace> found = EarlierGuestWorkspace::find();
    ASSERT_TRUE(found.has_value());
    std::optional<SettingsRecovery::Outcome> outcome;
    {
        const FileSizeLimit full(rlim_t(kept.size()) + 20);
        outcome = SettingsRecovery::repair(settingsPath, [&found](const QStringList&) { return found; }, now);
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->repaired);
    EXPECT_FALSE(outcome->workspaceFound);
    EXPECT_EQ(outcome->notice(), L10n::Storage::settingsKept(outcome->keptAs));
    EXPECT_EQ(settingsBytes(), kept);
    QFile::remove(outcome->keptAs);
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

// Every line the settings can read is kept, in the file they wrote and in
// what the repair writes; only what they cannot read goes, and a file
// repaired once is sound at the next start.
TEST_F(SettingsRecoveryTest, EveryLineTheSettingsCanReadIsKept)
{
    {
        QSettings settings(settingsPath, QSettings::NativeFormat);
        settings.setValue(QStringLiteral("app.language"), QStringLiteral("ru"));
        // As the settings write a replacement character (an emoji's half
        // becomes one) and a delete: as they are.
        settings.setValue(QStringLiteral("replaced"), QStringLiteral("a\uFFFDb"));
        settings.setValue(QStringLiteral("deleted"), QStringLiteral("a\x7F" "b"));
        // Last, so that a cut falls in its line.
        settings.setValue(QStringLiteral("zz.name"), QStringLiteral("Әсел"));
    }
    const QByteArray written = settingsBytes();
    ASSERT_TRUE(written.contains("a\xEF\xBF\xBD" "b") && written.contains("a\x7F" "b"));
    const QString withEverything = QStringLiteral("app.language deleted replaced zz.name");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool damaged;
        // The keys kept, in order.
        QString kept;
    };
    const Case cases[] = {
        {"as the settings wrote it", written, false, withEverything},
        {"cut inside a character", written.left(written.indexOf("Әсел") + 1), true,
         QStringLiteral("app.language deleted replaced")},
        {"cut after its last line", written + "zz.other=half", true, withEverything},
        {"with a carriage return at each line's end", QByteArray(written).replace("\n", "\r\n"), false, withEverything},
        {"with a carriage return inside a line", written + "zz.other=1\rzz.more=2\n", true, withEverything},
        // Escapes the settings read, which the repair's rewrite (for the
        // guest's user that no longer decodes) writes as characters.
        {"escapes, a broken line and a user that does not decode",
         "[General]\napp.language=ru\ndeleted=a\\x7f\\x62\nnot a line of the settings\n"
         "\xC3\x28=not text\nlocalWorkspaceUser=garbage\nreplaced=a\xEF\xBF\xBD" "b\nzz.name=Әсел\n",
         true, withEverything},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.bytes);
        const std::optional<SettingsRecovery::Outcome> outcome = repair();
        EXPECT_EQ(outcome.has_value(), c.damaged);
        if (!outcome) {
            EXPECT_EQ(settingsBytes(), c.bytes);
        }
        {
            QSettings settings(settingsPath, QSettings::NativeFormat);
            EXPECT_EQ(settings.allKeys().join(u' '), c.kept);
            EXPECT_EQ(settings.value(QStringLiteral("app.language")).toString(), u"ru");
            EXPECT_EQ(settings.value(QStringLiteral("deleted")).toString(), QStringLiteral("a\x7F" "b"));
            if (c.kept.contains(u"replaced")) {
                EXPECT_EQ(settings.value(QStringLiteral("replaced")).toString(), QStringLiteral("a\uFFFDb"));
            }
        }
        if (outcome) {
            EXPECT_TRUE(outcome->repaired);
            const QByteArray repaired = settingsBytes();
            EXPECT_FALSE(repair().has_value()) << "repaired again at the next start";
            EXPECT_EQ(settingsBytes(), repaired);
            QFile::remove(outcome->keptAs);
        }
    }
    // Wherever a write is cut, every whole line stays, and what the repair
    // wrote is sound at the next start.
    for (qsizetype cut = 0; cut < written.size(); ++cut) {
        SCOPED_TRACE(cut);
        const QByteArray cutShort = written.left(cut);
        writeSettings(cutShort);
        const std::optional<SettingsRecovery::Outcome> outcome = repair();
        EXPECT_EQ(QSettings(settingsPath, QSettings::NativeFormat).allKeys().size(),
                  cutShort.left(cutShort.lastIndexOf('\n') + 1).count('='));
        EXPECT_FALSE(repair().has_value());
        if (outcome)
            QFile::remove(outcome->keptAs);
    }
}

// A line the settings read as a group's (a "[" first) that does not close
// its name, or names no group the program can name, goes with the damage,
// and so does a line they read on into the next (a quote left open, a
// backslash at its end) or whose key the program cannot name: the keys
// after it keep their names, the guest's workspace that the settings no
// longer name is named, and the file the repair wrote takes every later
// write. A key's line that only holds a "[" stays.
TEST_F(SettingsRecoveryTest, ALineTheSettingsCannotWriteBackGoesAndTheRepairedFileTakesLaterWrites)
{
    const QString id = workedAsGuest();
    const QByteArray good = settingsBytes();
    struct Case {
        const char* name;
        QByteArray bytes;
        // The keys then held, in order.
        QString kept;
        // Whether the damaged file no longer named the guest's workspace.
        bool found;
    };
    const QString guest = QStringLiteral("localWorkspaceActive localWorkspaceUser");
    const Case cases[] = {
        {"a group left open before the guest's line, the last line cut short",
         QByteArray(good).insert(good.indexOf("localWorkspaceUser="), "[=\n") + "x",
         QStringLiteral("app.language ") + guest + QStringLiteral(" zz.after"), false},
        {"an empty group and groups left open, naming no guest",
         QByteArray::fromHex("0A3F0A0A5B5D0A4B096C2E3D0A5B3D0A61325D0A5B41720A0A61325D0A5B41720A0A5B4172"),
         QStringLiteral("K\tl. ") + guest, true},
        {"groups left open or naming a slash, and a key's line holding a \"[\"",
         "[General]\napp.language=ru\n[Ge[Genener+++\nl[=x\n[]\n[zz%2F]\nzz.after=1\n",
         QStringLiteral("app.language l[ ") + guest + QStringLiteral(" zz.after"), true},
        {"lines read on into the next, and a key led by a slash",
         "[General]\nzz.quote=\"open\napp.language=ru\nzz.slash=\\\napp.theme=dark\n\\zz=1\n",
         QStringLiteral("app.language app.theme ") + guest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.bytes);
        const std::optional<SettingsRecovery::Outcome> outcome = repair();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->repaired);
        EXPECT_EQ(outcome->workspaceFound, c.found);
        EXPECT_EQ(reopenedId(), id);
        {
            QSettings settings(settingsPath, QSettings::NativeFormat);
            EXPECT_EQ(settings.allKeys().join(u' '), c.kept) << settingsBytes().toStdString();
            if (c.kept.contains(u"app.language")) {
                EXPECT_EQ(settings.value(QStringLiteral("app.language")).toString(), u"ru");
            }
            settings.setValue(QStringLiteral("zz.later"), QStringLiteral("a later write"));
            EXPECT_TRUE(SettingsWrite::writeNow(settings));
        }
        EXPECT_EQ(QSettings(settingsPath, QSettings::NativeFormat).value(QStringLiteral("zz.later")).toString(),
                  u"a later write");
        EXPECT_FALSE(repair().has_value()) << "repaired again at the next start";
        QFile::remove(outcome->keptAs);
    }
}

// A disk that takes no new file (here: no file may grow) leaves the damaged
// file where it was, for the settings to read what they can, and says so.
TEST_F(SettingsRecoveryTest, ADiskThatTakesNoNewFileLeavesTheDamagedOneWhereItWas)
{
    const QByteArray damaged = "[General]\napp.language=ru\nnot a line of the settings\n";
    writeSettings(damaged);
    std::optional<SettingsRecovery::Outcome> outcome;
    {
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        outcome = repair();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->repaired);
    EXPECT_EQ(settingsBytes(), damaged);
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("config"))).entryList({QStringLiteral("*damaged*")}).isEmpty());
    EXPECT_EQ(outcome->notice(), QStringLiteral("The settings file \u201C") + settingsPath
                                     + QStringLiteral("\u201D is damaged and could not be repaired: the disk may be "
                                                      "full. Some settings may be missing until it is repaired at a "
                                                      "later start."));
    // With room again, the next start repairs it.
    ASSERT_TRUE(repair().has_value());
    QSettings settings(settingsPath, QSettings::NativeFormat);
    EXPECT_EQ(settings.value(QStringLiteral("app.language")).toString(), u"ru");
}

// A settings file emptied after the program ran in the profile (a write cut
// short) is told of as a damaged one; the empty file a first start makes
// in a new profile is not.
TEST_F(SettingsRecoveryTest, AnEmptiedFileIsToldOfOnceTheProgramHasRunHere)
{
    writeSettings(QByteArray());
    EXPECT_FALSE(repair().has_value());
    const QString id = workedAsGuest();
    writeSettings(QByteArray());
    const std::optional<SettingsRecovery::Outcome> outcome = repair();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->workspaceFound);
    EXPECT_TRUE(QFileInfo::exists(outcome->keptAs));
    EXPECT_EQ(reopenedId(), id);
    EXPECT_FALSE(repair().has_value());
    LocalStore::erase(id);
}

// What the start's repair did is told in the language the interface has
// when it is told (the preferences set it after the repair), not in the one
// the program had before.
TEST_F(SettingsRecoveryTest, TheStartsNoticeIsInTheInterfaceLanguage)
{
    const QString path = QSettings().fileName();
    QFile file(path);
    const bool existed = file.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? file.readAll() : QByteArray();
    file.close();
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(before + "not a line of the settings\n");
    }
    SettingsRecovery::repairAtStart();
    const LanguageScope kazakh(QStringLiteral("kk"));
    const std::optional<SettingsRecovery::Outcome> outcome = SettingsRecovery::takeOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(SettingsRecovery::takeOutcome().has_value()) << "told once";
    EXPECT_TRUE(outcome->notice().startsWith(QStringLiteral("Баптаулар файлы зақымданған"))) << outcome->notice().toStdString();
    QFile::remove(outcome->keptAs);
    QFile restored(path);
    if (existed && restored.open(QIODevice::WriteOnly | QIODevice::Truncate))
        restored.write(before);
    else if (!existed)
        QFile::remove(path);
}

}  // namespace settings_recovery_test

