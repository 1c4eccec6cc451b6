/*
 * Checks the program's private temporary folder on the real file system: who may read what is made
 * there, what counts as inside it, how leftovers are swept and what happens when it cannot be
 * made. The fixture points XDG_CACHE_HOME into a temporary folder before each test, so that both
 * PrivateTemp and expectedFolder() lead there and not to the user's own cache. Modes are compared
 * exactly through modeOf(), so one bit too many fails as well as one too few.
 */
#include "platform/files/PrivateTemp.h"

#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace private_temp_test {

// A folder needs the execute bit for its owner to enter it; a file does not get one.
constexpr QFile::Permissions userOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions userOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
// The bits of the mode that QFile reports (it adds the "user" copies of the
// owner's bits).
constexpr QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QFile::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) & modeBits;
}

// Each test in a cache folder of its own.
class PrivateTempTest : public ::testing::Test {
protected:
    TempDir home;
    // Read while the fixture is constructed, before SetUp() replaces the variable, so TearDown()
    // can put the old value back.
    QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    void SetUp() override { qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8()); }
    void TearDown() override { qputenv("XDG_CACHE_HOME", savedCache); }
    // Where the folder goes: the program's cache folder.
    static QString expectedFolder()
    {
        // Depends on the environment at the time of the call, so it is meaningful only after
        // SetUp().
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/private-temp");
    }
};

TEST_F(PrivateTempTest, TheFolderAndWhatIsMadeInItAreTheUsersAlone)
{
    const QString folder = PrivateTemp::folder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(folder, expectedFolder());
    EXPECT_TRUE(folder.startsWith(home.path()));
    EXPECT_EQ(modeOf(folder), userOnlyFolder);

    const QString file = PrivateTemp::newPath(QStringLiteral("talk-draft-"), QStringLiteral(".jpg"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), folder);
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("talk-draft-")));
    EXPECT_TRUE(file.endsWith(QStringLiteral(".jpg")));
    // newPath() only picks a name; the file appears with write() or copy().
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_NE(PrivateTemp::newPath(QStringLiteral("talk-draft-")), PrivateTemp::newPath(QStringLiteral("talk-draft-")));
    ASSERT_TRUE(PrivateTemp::write(file, "bytes"));
    EXPECT_EQ(modeOf(file), userOnlyFile);

    const QString copy = PrivateTemp::newPath(QStringLiteral("copy-"));
    ASSERT_TRUE(PrivateTemp::copy(file, copy));
    EXPECT_EQ(modeOf(copy), userOnlyFile);
    QFile read(copy);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "bytes");
    // A source that does not exist makes copy() return false.
    EXPECT_FALSE(PrivateTemp::copy(home.filePath(QStringLiteral("missing")), PrivateTemp::newPath(QStringLiteral("x"))));

    const QString sub = PrivateTemp::newFolder(QStringLiteral("preview-"));
    ASSERT_FALSE(sub.isEmpty());
    EXPECT_EQ(modeOf(sub), userOnlyFolder);
    EXPECT_TRUE(PrivateTemp::contains(sub));
    EXPECT_TRUE(PrivateTemp::contains(file));
    // The folder does not contain itself, and a sibling whose name merely begins with the folder's
    // is outside, which a plain prefix comparison would get wrong.
    EXPECT_FALSE(PrivateTemp::contains(folder));
    EXPECT_FALSE(PrivateTemp::contains(folder + QStringLiteral("-other/x")));
    EXPECT_FALSE(PrivateTemp::contains(QDir::homePath() + QStringLiteral("/x")));

    // Another program wrote a file with the default mode: restricted after.
    const QString recorded = PrivateTemp::newPath(QStringLiteral("note-"));
    QFile outside(recorded);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // Set outright, so that the starting mode does not depend on the umask of the machine.
    ASSERT_TRUE(QFile::setPermissions(recorded, userOnlyFile | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(PrivateTemp::userOnly(recorded));
    EXPECT_EQ(modeOf(recorded), userOnlyFile);
}

TEST_F(PrivateTempTest, AnOpenFolderIsClosedAgainAndAFileWrittenOverIsRestricted)
{
    // As an earlier build left it: open to everyone, with an open file.
    const QString folder = expectedFolder();
    // Checked before anything is changed: the next lines make a folder and open up its mode, which
    // must not happen in the user's real cache.
    ASSERT_TRUE(folder.startsWith(home.path()));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, userOnlyFolder | QFile::ReadOther | QFile::ExeOther));
    const QString file = folder + QStringLiteral("/old");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(QFile::setPermissions(file, userOnlyFile | QFile::ReadOther));

    // An existing folder is not just accepted; asking for it also takes the extra bits away.
    EXPECT_EQ(PrivateTemp::folder(), folder);
    EXPECT_EQ(modeOf(folder), userOnlyFolder);
    // Writing over a file normally keeps its old mode, so write() has to restrict it as well as
    // fill it.
    ASSERT_TRUE(PrivateTemp::write(file, "new"));
    EXPECT_EQ(modeOf(file), userOnlyFile);
}

TEST_F(PrivateTempTest, TheSweepAtStartRemovesEverythingAnEarlierRunLeft)
{
    const QString file = PrivateTemp::newPath(QStringLiteral("left-"));
    ASSERT_TRUE(PrivateTemp::write(file, "x"));
    const QString sub = PrivateTemp::newFolder(QStringLiteral("gallery-"));
    // A file one level down shows that the sweep also removes folders that are not empty.
    ASSERT_TRUE(PrivateTemp::write(sub + QStringLiteral("/export.png"), "png"));
    ASSERT_TRUE(PrivateTemp::write(PrivateTemp::folder() + QStringLiteral("/.hidden"), "h"));
    // A link to a folder outside: the link goes, what it points to stays.
    TempDir outside;
    outside.writeFile(QStringLiteral("keep.txt"), "keep");
    // A removal that followed the link would delete keep.txt.
    ASSERT_TRUE(QFile::link(outside.path(), PrivateTemp::folder() + QStringLiteral("/link")));

    PrivateTemp::sweep();
    // Without the Hidden filter a leftover .hidden would go unnoticed. Asking folder() for the
    // path makes the check hold whether the sweep keeps the folder or removes it, since folder()
    // makes it when missing.
    EXPECT_EQ(QDir(PrivateTemp::folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(modeOf(PrivateTemp::folder()), userOnlyFolder);
    EXPECT_TRUE(outside.exists(QStringLiteral("keep.txt")));
}

TEST_F(PrivateTempTest, WithoutAPlaceForItNothingIsWritten)
{
    // A file where the folder should be: it cannot be made.
    const QString folder = expectedFolder();
    // Makes the parent alone, leaving the folder's own name free for the file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty string is how failure is told, and newPath() and newFolder() pass it on, so a
    // caller has to check for it before using the path.
    EXPECT_EQ(PrivateTemp::folder(), QString());
    EXPECT_EQ(PrivateTemp::newPath(QStringLiteral("x")), QString());
    EXPECT_EQ(PrivateTemp::newFolder(QStringLiteral("x")), QString());
}

}  // namespace private_temp_test
