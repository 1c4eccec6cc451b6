/*
 * Tests how data is written to a temporary share folder, how suggested file names are made fit for
 * it, and how a sheet then offers that file or a link. ShareFiles::temporaryFile turns bytes and a
 * name into a local URL, which is handed to ShareSheet, either inside a SheetHost or standing
 * alone. The tests check results on disk, in the clipboard and in child widgets looked up by
 * object name. The fixture redirects the cache directory through the environment, so its SetUp
 * must run before the first ShareFiles call.
 */
#include "DozudOru/root/share/ExportFile.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "design-system/ui/SheetHost.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace share_files_test {

class ShareFilesTest : public ::testing::Test {
protected:
    TempDir home;
    // Read while the fixture is constructed, before SetUp overwrites the variable, so TearDown can
    // put the earlier value back.
    QByteArray savedCache = qgetenv("XDG_CACHE_HOME");

    void SetUp() override { qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8()); }
    void TearDown() override { qputenv("XDG_CACHE_HOME", savedCache); }

    // A file that cannot be opened reads as empty, so a comparison with non-empty bytes fails
    // without a separate check.
    static QByteArray read(const QUrl& url)
    {
        QFile file(url.toLocalFile());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

TEST_F(ShareFilesTest, WritesIntoAPrivateFolderReplacingAFileOfTheSameName)
{
    const QUrl first = ShareFiles::temporaryFile("one", QStringLiteral("report.csv"));
    const QUrl again = ShareFiles::temporaryFile("two", QStringLiteral("report.csv"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(read(again), QByteArray("two"));
    EXPECT_EQ(QFileInfo(again.toLocalFile()).absolutePath(), QDir(ShareFiles::folder()).absolutePath());
    // The mask keeps just the read bits of group and others, so owner permissions do not affect
    // the result.
    EXPECT_EQ(QFile::permissions(ShareFiles::folder()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    ShareFiles::temporaryFile("three", QStringLiteral("other.txt"));
    // Three writes leave two files, because report.csv was written twice under one name.
    EXPECT_EQ(QDir(ShareFiles::folder()).entryList(QDir::Files).size(), 2);
}

// The caller's name is kept but for what would leave the folder, hide the
// file, break the name or pass the file system's 255 bytes.
TEST_F(ShareFilesTest, NamesFromOutsideStayInsideTheFolder)
{
    struct Case {
        QString suggested;
        QString name;
    };
    // A name cut by UTF-16 units could split this character's surrogate pair, so it tests that
    // cuts fall between whole characters.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");  // four bytes, two UTF-16 units
    // The extension survives shortening and its bytes count towards the 255. With ".pdf" 251 bytes
    // remain: 251 one-byte letters, or 125 two-byte ones (250 + 4 = 254). With ".png" 62 four-byte
    // characters fit (248 + 4 = 252). A name with nothing left after cleaning becomes "file".
    // Backslashes and colons are kept, while control characters and the right-to-left override
    // U+202E, which can disguise an extension, become underscores.
    const QList<Case> cases{
        {QStringLiteral("photo.jpg"), QStringLiteral("photo.jpg")},
        {QStringLiteral("../../.bashrc"), QStringLiteral("bashrc")},
        {QStringLiteral("C:\\Users\\me\\notes.txt"), QStringLiteral("C:\\Users\\me\\notes.txt")},
        {QStringLiteral(".."), QStringLiteral("file")},
        {QStringLiteral(""), QStringLiteral("file")},
        {QStringLiteral("a\nb:c.pdf"), QStringLiteral("a_b:c.pdf")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b.txt"), QStringLiteral("a_b.txt")},
        {QStringLiteral("photo") + QChar(0x202E) + QStringLiteral("gnp.exe"), QStringLiteral("photo_gnp.exe")},
        {QString(200, QLatin1Char('x')) + QStringLiteral(".pdf"), QString(200, QLatin1Char('x')) + QStringLiteral(".pdf")},
        {QString(300, QLatin1Char('x')) + QStringLiteral(".pdf"), QString(251, QLatin1Char('x')) + QStringLiteral(".pdf")},
        {QString(200, QChar(0x0436)) + QStringLiteral(".pdf"), QString(125, QChar(0x0436)) + QStringLiteral(".pdf")},
        {grin.repeated(70) + QStringLiteral(".png"), grin.repeated(62) + QStringLiteral(".png")},
        {QString(300, QLatin1Char('y')), QString(255, QLatin1Char('y'))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareFiles::safeName(c.suggested), c.name) << c.suggested.toStdString();
        // Measured in UTF-8 bytes, since QString::size() counts UTF-16 units: the name with 125
        // two-byte letters has 129 units but 254 bytes.
        EXPECT_LE(ShareFiles::safeName(c.suggested).toUtf8().size(), 255);
    }
    // The loop above calls safeName directly; this shows that temporaryFile also keeps a climbing
    // name in the folder.
    const QUrl written = ShareFiles::temporaryFile("x", QStringLiteral("../escape.txt"));
    EXPECT_EQ(QFileInfo(written.toLocalFile()).absolutePath(), QDir(ShareFiles::folder()).absolutePath());
    // The file system takes the longest names.
    for (const QString& longest : {QString(300, QChar(0x0436)) + QStringLiteral(".csv"), grin.repeated(80)}) {
        const QUrl url = ShareFiles::temporaryFile("long", longest);
        EXPECT_EQ(read(url), QByteArray("long")) << url.fileName().toStdString();
    }
}

TEST_F(ShareFilesTest, ClearingRemovesEverythingAndFailsWithoutAFolder)
{
    ShareFiles::temporaryFile("a", QStringLiteral("a.txt"));
    ShareFiles::temporaryFile("b", QStringLiteral("b.txt"));
    ShareFiles::clearShareFolder();
    EXPECT_FALSE(QDir(ShareFiles::folder()).exists());
    // The folder itself went with the first clearing, so a second one throws. The next
    // temporaryFile call creates it again.
    EXPECT_THROW(ShareFiles::clearShareFolder(), ShareFiles::Error);
    ShareFiles::temporaryFile("c", QStringLiteral("c.txt"));
    EXPECT_TRUE(QDir(ShareFiles::folder()).exists());
}

TEST_F(ShareFilesTest, TheSheetShowsTheNameAndDoneOrEscapeCloseIt)
{
    const QUrl url = ShareFiles::temporaryFile("data", QStringLiteral("export.csv"));
    // Equality goes by the URL's value, so one rebuilt from its text counts as the same export.
    EXPECT_EQ(ExportFile{url}, ExportFile{QUrl(url.toString())});

    QWidget window;
    window.show();
    SheetHost host(&window);
    int cleared = 0;
    // Clearing throws when the folder is gone, so this callback relies on running once per
    // dismissal; the counter checks that.
    host.setOnDismiss([&](const QString&) {
        ++cleared;
        ShareFiles::clearShareFolder();
    });
    host.present(ExportFile{url}.id(), [url] { return new ShareSheet(url); });
    auto* sheet = host.dialog()->findChild<ShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("share.fileName"))->text(), QStringLiteral("export.csv"));

    // The id comes from an equal URL, so the host must keep the sheet it has. Comparing pointers
    // shows that it was not rebuilt.
    host.present(ExportFile{QUrl(url.toString())}.id(), [url] { return new ShareSheet(url); });
    EXPECT_EQ(host.dialog()->findChild<ShareSheet*>(), sheet) << "the same file keeps its sheet";

    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(host.isPresented());
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(QDir(ShareFiles::folder()).exists());
}

TEST_F(ShareFilesTest, SavingACopyPutsTheBytesWhereTheUserChose)
{
    const QUrl url = ShareFiles::temporaryFile("bytes", QStringLiteral("a.txt"));
    ShareSheet sheet(url, [] {});
    const QString target = home.filePath(QStringLiteral("chosen/a-copy.txt"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    EXPECT_TRUE(sheet.saveCopy(target));
    EXPECT_EQ(home.readFile(QStringLiteral("chosen/a-copy.txt")), QByteArray("bytes"));
    // An empty path is what Qt's save dialog returns when the user cancels, and it counts as not
    // saved.
    EXPECT_FALSE(sheet.saveCopy(QString()));
}

// A copy that cannot be made says so and leaves the file already at the
// chosen place as it was; one that can replaces it whole, with nothing left
// beside it.
TEST_F(ShareFilesTest, AFailedSaveKeepsTheFileThatWasThereAndSaysSo)
{
    const QUrl url = ShareFiles::temporaryFile("new bytes", QStringLiteral("b.txt"));
    ShareSheet sheet(url, [] {});
    auto* failed = sheet.findChild<QLabel*>(QStringLiteral("share.failed"));
    ASSERT_NE(failed, nullptr);
    // The sheet is never shown, so isVisible() would be false for its children in either state.
    // isHidden() tells whether the label itself was hidden.
    EXPECT_TRUE(failed->isHidden());
    home.writeFile(QStringLiteral("chosen/b.txt"), "old bytes");
    const QString target = home.filePath(QStringLiteral("chosen/b.txt"));

    EXPECT_TRUE(sheet.saveTo(target));
    EXPECT_EQ(home.readFile(QStringLiteral("chosen/b.txt")), QByteArray("new bytes"));
    // QDir::Hidden also lists dot files, so a leftover temporary file with such a name would be
    // noticed.
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("chosen"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("b.txt")});
    EXPECT_TRUE(failed->isHidden());

    // The shared copy went (the folder was cleared) before the save.
    home.writeFile(QStringLiteral("chosen/b.txt"), "old bytes");
    ASSERT_TRUE(QFile::remove(url.toLocalFile()));
    EXPECT_FALSE(sheet.saveTo(target));
    EXPECT_FALSE(failed->isHidden());
    EXPECT_EQ(home.readFile(QStringLiteral("chosen/b.txt")), QByteArray("old bytes"));

    // The disk fills during the copy (this process's file size limit).
    ShareSheet large(ShareFiles::temporaryFile(QByteArray(20000, 'l'), QStringLiteral("large.txt")), [] {});
    {
        // The limit starts after the 20000-byte source has been written, as that would not fit in
        // 4096 bytes either. The inner block ends the limit's lifetime before the checks that
        // follow.
        const FileSizeLimit full(4096);
        EXPECT_FALSE(large.saveTo(target));
    }
    EXPECT_EQ(home.readFile(QStringLiteral("chosen/b.txt")), QByteArray("old bytes"));
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("chosen"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("b.txt")});

    // A folder stands where the copy should go.
    ShareSheet other(ShareFiles::temporaryFile("c", QStringLiteral("c.txt")), [] {});
    QDir().mkpath(home.filePath(QStringLiteral("chosen/folder")));
    EXPECT_FALSE(other.saveTo(home.filePath(QStringLiteral("chosen/folder"))));
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("chosen/folder"))).isDir());
}

TEST_F(ShareFilesTest, AFileIsSavedAsAndALinkIsCopied)
{
    ShareSheet file(ShareFiles::temporaryFile("bytes", QStringLiteral("a.txt")), [] {});
    // The URL decides which button exists: a local file gets the save button and a web address the
    // copy button, never both in these two cases.
    ASSERT_NE(file.findChild<QPushButton*>(QStringLiteral("share.save")), nullptr);
    EXPECT_EQ(file.findChild<QPushButton*>(QStringLiteral("share.copyLink")), nullptr);

    ShareSheet link(QUrl(QStringLiteral("https://service.test/e/abc?x=1")), [] {});
    EXPECT_EQ(link.findChild<QPushButton*>(QStringLiteral("share.save")), nullptr);
    link.findChild<QPushButton*>(QStringLiteral("share.copyLink"))->click();
    // The whole address is copied, including its query "?x=1".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://service.test/e/abc?x=1"));
    EXPECT_FALSE(link.findChild<QLabel*>(QStringLiteral("share.copied"))->isHidden());
}

}  // namespace share_files_test
