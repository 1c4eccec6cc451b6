#include "store/LocalStore.h"
#include "store/StoreMigrations.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteError.h"
#include "store/tests/FullDisk.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace store_fixtures;
using store_tests::FullDisk;

namespace local_store_disk_test {

qint64 logSize(const QString& path)
{
    return QFileInfo(path + "-wal").size();
}

// Stores `written` while another connection is in the middle of a read, so
// that the store's close cannot fold its log, and that connection leaves
// without folding it either: the log a run ended without closing leaves.
void leaveInLog(const QString& path, const Item& written)
{
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A read under way when the store closes: its pages are kept.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto store = LocalStore::open(path);
        store->upsertItem(written);
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    ASSERT_GT(logSize(path), 0);
}

// Many small commits keep the log near its limit, and a log an earlier run
// left (here: ended by another connection that did not fold it) is folded
// and emptied by the next open.
TEST(LocalStoreDisk, TheLogStaysBoundedAndWhatARunLeftInItIsFoldedAtOpen)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    const QString value(3000, QLatin1Char('x'));
    qint64 largest = 0;
    {
        auto store = LocalStore::open(path);
        for (int i = 0; i < 1500; ++i) {
            store->setMeta(QStringLiteral("k"), value + QString::number(i));
            largest = std::max(largest, logSize(path));
        }
    }
    EXPECT_LE(largest, SqliteDatabase::journalLimitBytes + 256 * 1024);

    ASSERT_NO_FATAL_FAILURE(leaveInLog(path, item("i1", "Left in the log")));

    auto store = LocalStore::open(path);
    EXPECT_EQ(logSize(path), 0);
    EXPECT_EQ(store->item("i1")->title, "Left in the log");
}

// A store closing while its reader aside is still open (a worker's read of
// a large store outlives a quick quit) folds its log and empties it: the
// next open has nothing to fold before it can read.
TEST(LocalStoreDisk, AStoreClosingBeforeItsReaderAsideLeavesNoLog)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    std::shared_ptr<SqliteDatabase> aside;
    {
        auto store = LocalStore::open(path);
        store->upsertItem(item("i1", "Before the read"));
        aside = store->asideReader();
        ASSERT_TRUE(aside);
        EXPECT_EQ(aside->read([](SqliteTransaction& tx) { return tx.query("SELECT count(*) FROM item").next(); }),
                  true);
        store->upsertItem(item("i2", "After the read"));
        ASSERT_GT(logSize(path), 0);
    }
    EXPECT_EQ(logSize(path), 0);
    aside.reset();
    auto store = LocalStore::open(path);
    EXPECT_EQ(store->item("i2")->title, "After the read");
}

// A store that cannot be opened for writing for lack of room (a left log it
// cannot fold, or no room for the shared memory beside a cleanly closed
// file) is not opened at all: the open fails as out of space, with nothing
// lost, and the same file opens for writing once there is room.
TEST(LocalStoreDisk, AStoreThatCannotBeWrittenForLackOfRoomDoesNotOpen)
{
    const struct {
        const char* name;
        bool leaveLog;
    } cases[] = {{"a log left behind", true}, {"closed cleanly", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.filePath("zazor-u1.sqlite");
        if (c.leaveLog) {
            { LocalStore::open(path); }  // in write-ahead log mode before the reader comes
            ASSERT_NO_FATAL_FAILURE(leaveInLog(path, item("i1", "Kept")));
        } else {
            LocalStore::open(path)->upsertItem(item("i1", "Kept"));
            ASSERT_EQ(logSize(path), 0);
        }
        {
            FullDisk disk;
            disk.setFull(true);
            disk.setNoRoomForSharedMemory(!c.leaveLog);
            try {
                LocalStore::open(path);
                ADD_FAILURE() << "the store opened";
            } catch (const std::exception& error) {
                EXPECT_TRUE(LocalStore::isOutOfSpace(error)) << error.what();
            }
        }
        auto store = LocalStore::open(path);
        store->setMeta("k", "v");
        EXPECT_EQ(store->item("i1")->title, "Kept");
    }
}

// A file that needs a migration cannot open on a disk without room, not
// even for reading; what it fails with reads as no room, whichever of
// SQLite's words it carries ("disk I/O error" here, for the shared memory).
TEST(LocalStoreDisk, AFileThatNeedsAMigrationFailsOnAFullDiskAsOutOfSpace)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        auto store = LocalStore::open(path);
        store->database().write([](SqliteTransaction& tx) {
            tx.run("DELETE FROM store_migrations WHERE identifier = ?", StoreMigrations::identifiers().last());
        });
    }
    FullDisk disk;
    disk.setFull(true);
    disk.setNoRoomForSharedMemory(true);
    try {
        LocalStore::open(path);
        ADD_FAILURE() << "the store opened";
    } catch (const std::exception& error) {
        EXPECT_TRUE(LocalStore::isOutOfSpace(error)) << error.what();
    }
    EXPECT_FALSE(LocalStore::isOutOfSpace(LocalStore::Error(LocalStore::Error::Kind::readOnly, "changes are not saved")));
    EXPECT_FALSE(LocalStore::isOutOfSpace(SqliteError(SQLITE_IOERR, SQLITE_IOERR_READ, "disk I/O error")));
}

// Under the usual umask the database and its journals are made for this user
// alone, and an older file readable by others loses their rights.
TEST(LocalStoreDisk, TheFileAndItsJournalsAreTheUsersAloneWhateverTheUmask)
{
    const mode_t before = ::umask(022);
    TempDir dir;
    const auto modeOf = [](const QString& file) {
        struct stat status {};
        return ::stat(file.toUtf8().constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
    };
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        auto store = LocalStore::open(path);
        store->upsertItem(item("i1"));
        for (const char* suffix : {"", "-wal", "-shm", "-lock"})
            EXPECT_EQ(modeOf(path + suffix), 0600) << suffix;
    }
    ASSERT_EQ(::chmod(path.toUtf8().constData(), 0644), 0);
    {
        auto store = LocalStore::open(path);
        EXPECT_EQ(modeOf(path), 0600);
    }
    ::umask(before);
}

}  // namespace local_store_disk_test
