#include "platform/files/ProfileFolders.h"

#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace profile_folders_test {

int modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// Where QSettings looks for the user's settings. It finds the folder once
// for the whole process, so each test points it to its own home and back.
void pointSettingsTo(const QString& folder)
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

// The folder QSettings finds by itself for `variable` (XDG_CONFIG_HOME).
QString configHome(const QByteArray& variable)
{
    return variable.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : QFile::decodeName(variable);
}

// A home of its own under the usual umask, with the program's names.
class ProfileFoldersTest : public ::testing::Test {
protected:
    TempDir home;
    mode_t umaskBefore = 0;
    QString domainBefore = QCoreApplication::organizationDomain();
    QString nameBefore = QCoreApplication::applicationName();
    QString settingsBefore = configHome(qgetenv("XDG_CONFIG_HOME"));
    QList<QPair<const char*, QByteArray>> saved;

    void SetUp() override
    {
        umaskBefore = ::umask(022);
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved.append({variable, qgetenv(variable)});
            qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
        }
        pointSettingsTo(home.filePath(QStringLiteral("XDG_CONFIG_HOME")));
        QCoreApplication::setOrganizationDomain(QStringLiteral("zazor.app"));
        QCoreApplication::setApplicationName(QStringLiteral("zazor"));
    }
    void TearDown() override
    {
        pointSettingsTo(settingsBefore);
        QCoreApplication::setOrganizationDomain(domainBefore);
        QCoreApplication::setApplicationName(nameBefore);
        for (const auto& [variable, value] : saved)
            qputenv(variable, value);
        ::umask(umaskBefore);
    }
};

TEST_F(ProfileFoldersTest, TheFoldersAndTheSettingsAreTheUsersAloneFromTheFirstWrite)
{
    ProfileFolders::prepare();
    const QStringList folders = ProfileFolders::folders();
    ASSERT_EQ(folders.size(), 3) << folders.join(u' ').toStdString();
    for (const QString& folder : folders) {
        EXPECT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();
    }
    QSettings settings;
    settings.setValue(QStringLiteral("localWorkspaceUser"), QStringLiteral("{}"));
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
    EXPECT_EQ(settings.fileName(), home.filePath(QStringLiteral("XDG_CONFIG_HOME/zazor.app/zazor.conf")));
    EXPECT_EQ(modeOf(settings.fileName()), 0600);
}

// What an older build left readable by others loses their rights; a link
// is neither changed nor followed.
TEST_F(ProfileFoldersTest, AnExistingProfileIsTightenedAndLinksAreLeftAlone)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    for (const QString& folder : {data, cache + QStringLiteral("/zazor-files/ab/looks"), home.filePath(QStringLiteral("elsewhere"))})
        ASSERT_TRUE(QDir().mkpath(folder));
    home.writeFile(QStringLiteral("XDG_DATA_HOME/zazor/zazor-u1.sqlite"), "db");
    home.writeFile(QStringLiteral("XDG_CACHE_HOME/zazor/zazor-files/ab/looks/1"), "look");
    home.writeFile(QStringLiteral("elsewhere/shared.txt"), "not ours");
    ::chmod(QFile::encodeName(data).constData(), 0755);
    ::chmod(QFile::encodeName(cache + QStringLiteral("/zazor-files/ab/looks/1")).constData(), 0604);
    ::chmod(QFile::encodeName(home.filePath(QStringLiteral("elsewhere/shared.txt"))).constData(), 0644);
    ::chmod(QFile::encodeName(home.filePath(QStringLiteral("elsewhere"))).constData(), 0755);
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("elsewhere")), cache + QStringLiteral("/linked")));
    ASSERT_EQ(::chmod(QFile::encodeName(data + QStringLiteral("/zazor-u1.sqlite")).constData(), 0444), 0);

    ProfileFolders::prepare();
    ProfileFolders::tighten();
    EXPECT_EQ(modeOf(data), 0700);
    EXPECT_EQ(modeOf(data + QStringLiteral("/zazor-u1.sqlite")), 0400) << "a read-only file stays read-only";
    EXPECT_EQ(modeOf(cache + QStringLiteral("/zazor-files")), 0700);
    EXPECT_EQ(modeOf(cache + QStringLiteral("/zazor-files/ab/looks")), 0700);
    EXPECT_EQ(modeOf(cache + QStringLiteral("/zazor-files/ab/looks/1")), 0600);
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("elsewhere"))), 0755);
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("elsewhere/shared.txt"))), 0644);
}

}  // namespace profile_folders_test
