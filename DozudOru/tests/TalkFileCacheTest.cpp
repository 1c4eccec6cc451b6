/*
 * Checks two caches for chat files: decoded pictures in memory and raw bytes in a folder on disk,
 * one file per key. Both are limited by bytes rather than by count, and both drop what was used
 * least recently, where a read counts as a use. The memory cache is reached through static calls
 * and shared within the process, so its tests use distinct keys. The disk tests each get a fresh
 * temporary folder.
 */
#include "DozudOru/talk/media/TalkFileCache.h"
#include "api/talk/TalkFileStore.h"
#include "testing/TempDir.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace talk_file_cache_test {

// Sixteen bytes of pixels, with the shade in the red channel so that a picture can be recognised
// when it is read back. The shade wraps at 256: 299 gives red 43.
QImage picture(int shade)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(QColor(shade % 256, 0, 0));
    return image;
}

TEST(TalkFileCacheTest, KeepsTheMostRecentlyUsedPicturesWithinItsBytes)
{
    // One 64 MiB picture stored under several keys (its pixels are shared,
    // each key counts them in full): four fill the cache to its limit.
    QImage large(4096, 4096, QImage::Format_ARGB32);
    large.fill(Qt::red);
    // 4096 × 4096 pixels of 4 bytes are 67,108,864 bytes, and four times that must be the exact
    // limit. If the limit were raised, nothing would be dropped below and the test would lose its
    // point.
    ASSERT_EQ(large.sizeInBytes() * 4, TalkFileCache::byteLimit);
    const QString prefix = QStringLiteral("bytes-");
    for (int i = 0; i < 4; ++i)
        TalkFileCache::store(large, prefix + QString::number(i));
    // Reading the oldest makes it recent, so a few more bytes drop the second.
    ASSERT_TRUE(TalkFileCache::image(prefix + QStringLiteral("0")));
    // These 16 bytes pass the full limit. The order of use is now 1, 2, 3, 0, so picture 1 goes,
    // which frees 64 MiB and spares the others.
    TalkFileCache::store(picture(7), prefix + QStringLiteral("small"));

    EXPECT_TRUE(TalkFileCache::image(prefix + QStringLiteral("0")));
    EXPECT_FALSE(TalkFileCache::image(prefix + QStringLiteral("1")));
    EXPECT_TRUE(TalkFileCache::image(prefix + QStringLiteral("2")));
    EXPECT_TRUE(TalkFileCache::image(prefix + QStringLiteral("3")));
    EXPECT_EQ(TalkFileCache::image(prefix + QStringLiteral("small"))->pixelColor(0, 0), QColor(7, 0, 0));
    // Many small pictures all stay: the count is no limit.
    for (int i = 0; i < 300; ++i)
        TalkFileCache::store(picture(i), QStringLiteral("many-") + QString::number(i));
    // 300 pictures of 16 bytes are 4,800 bytes, far less than the room that picture 1 left.
    EXPECT_TRUE(TalkFileCache::image(QStringLiteral("many-0")));
}

TEST(TalkFileCacheTest, NothingStoredOrUndecodedReadsAsMissing)
{
    TalkFileCache::store(QImage(), QStringLiteral("broken"));
    EXPECT_FALSE(TalkFileCache::image(QStringLiteral("broken")));
    EXPECT_FALSE(TalkFileCache::image(QStringLiteral("never")));
    // The poster key is the file id with a prefix, so a poster and a picture of the same file do
    // not overwrite each other.
    TalkFileCache::store(picture(1), TalkFileCache::posterKey(QStringLiteral("f1")));
    EXPECT_TRUE(TalkFileCache::image(QStringLiteral("poster-f1")));
}

class TalkFileStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, which must therefore be declared first. No test creates this nested folder;
    // the store makes it on its first write.
    QString folder = dir.filePath(QStringLiteral("account/talk-files"));

    // Sets a kept file's modification time back, since the store judges last use by it. ReadWrite
    // opens the file without emptying it. A failed assertion here leaves this helper, not the
    // calling test.
    void age(const TalkFileStore& store, const QString& key, int minutesAgo)
    {
        QFile file(store.pathFor(key));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
    }
};

TEST_F(TalkFileStoreTest, NamesFilesByHashInsideItsFolder)
{
    const TalkFileStore store(folder);
    const QString hostile = TalkFileStore::key(QStringLiteral("../../m1"), QStringLiteral("../etc/passwd"));
    ASSERT_TRUE(store.write(hostile, "bytes"));
    EXPECT_EQ(store.read(hostile), QByteArray("bytes"));
    const QFileInfo stored(store.pathFor(hostile));
    EXPECT_EQ(stored.absolutePath(), QDir(folder).absolutePath());
    // The name has a fixed length and holds nothing of the ids, so the ../ parts in them cannot
    // lead out of the folder.
    EXPECT_EQ(stored.fileName().size(), 64);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(store.read(TalkFileStore::key(QStringLiteral("m1"), QStringLiteral("f2"))));
}

TEST_F(TalkFileStoreTest, TrimsToItsLimitDroppingTheLeastRecentlyUsed)
{
    // Room for exactly three files of ten bytes.
    const TalkFileStore store(folder, 30);
    const QByteArray ten(10, 'x');
    for (const char* key : {"a", "b", "c"})
        ASSERT_TRUE(store.write(QString::fromLatin1(key), ten));
    // Files written in quick succession can bear nearly the same time; spreading the times makes
    // the order of use certain.
    age(store, QStringLiteral("a"), 30);
    age(store, QStringLiteral("b"), 20);
    age(store, QStringLiteral("c"), 10);
    ASSERT_TRUE(store.read(QStringLiteral("a")));  // now the most recent

    // The fourth file brings the total to 40 bytes. After the read of a, the oldest is b at 20
    // minutes, and dropping it is enough to return to 30.
    ASSERT_TRUE(store.write(QStringLiteral("d"), ten));
    EXPECT_TRUE(store.read(QStringLiteral("a")));
    EXPECT_FALSE(store.read(QStringLiteral("b")));
    EXPECT_TRUE(store.read(QStringLiteral("c")));
    EXPECT_TRUE(store.read(QStringLiteral("d")));
    EXPECT_LE(store.size(), 30);
}

// Under the usual umask a chat's kept file is the user's alone.
TEST_F(TalkFileStoreTest, AKeptFileIsTheUsersAlone)
{
    // The umask belongs to the whole process, so it is put back before the first assertion can
    // leave the test. A plain new file would get 0644 under 022; 0600 shows that the store narrows
    // the rights itself.
    const mode_t before = ::umask(022);
    const TalkFileStore store(folder);
    const QString key = TalkFileStore::key(QStringLiteral("m1"), QStringLiteral("f1"));
    const bool written = store.write(key, "bytes");
    ::umask(before);
    ASSERT_TRUE(written);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(store.pathFor(key)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace talk_file_cache_test
