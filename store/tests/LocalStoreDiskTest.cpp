#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>

using namespace store_fixtures;

namespace local_store_disk_test {

// The default file system of SQLite, with a switch that makes every write
// and every growth fail as on a full disk, and another that leaves no room
// for a region of a shared-memory file that it does not hold yet (a disk
// with less free than one region) while files can still be made.
class FullDisk {
public:
    FullDisk() : real_(sqlite3_vfs_find(nullptr))
    {
        vfs_ = *real_;
        vfs_.zName = "full-disk";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FullDisk::open;
        current() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk()
    {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        current() = nullptr;
    }
    void setFull(bool full) { full_ = full; }
    void setNoRoomForSharedMemory(bool none) { noSharedMemory_ = none; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FullDisk*& current()
    {
        static FullDisk* one = nullptr;
        return one;
    }
    static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner(); }
    static const sqlite3_io_methods* methodsOf(sqlite3_file* file) { return inner(file)->pMethods; }
    static bool full() { return current() && current()->full_; }
    static bool noSharedMemory() { return current() && current()->noSharedMemory_; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        sqlite3_vfs* real = current()->real_;
        sqlite3_file* wrapped = inner(file);
        const int result = real->xOpen(real, name, wrapped, flags, outFlags);
        file->pMethods = wrapped->pMethods ? &methods : nullptr;
        return result;
    }

    static inline const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return methodsOf(f)->xClose(inner(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return methodsOf(f)->xRead(inner(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return full() ? SQLITE_FULL : methodsOf(f)->xWrite(inner(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return methodsOf(f)->xTruncate(inner(f), size); },
        [](sqlite3_file* f, int flags) { return methodsOf(f)->xSync(inner(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f)->xFileSize(inner(f), size); },
        [](sqlite3_file* f, int lock) { return methodsOf(f)->xLock(inner(f), lock); },
        [](sqlite3_file* f, int lock) { return methodsOf(f)->xUnlock(inner(f), lock); },
        [](sqlite3_file* f, int* out) { return methodsOf(f)->xCheckReservedLock(inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return methodsOf(f)->xFileControl(inner(f), op, arg); },
        [](sqlite3_file* f) { return methodsOf(f)->xSectorSize(inner(f)); },
        [](sqlite3_file* f) { return methodsOf(f)->xDeviceCharacteristics(inner(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            if (!noSharedMemory() || !extend)
                return methodsOf(f)->xShmMap(inner(f), region, size, extend, out);
            const int held = methodsOf(f)->xShmMap(inner(f), region, size, 0, out);
            return held != SQLITE_OK || *out ? held : SQLITE_IOERR_SHMSIZE;
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return methodsOf(f)->xShmLock(inner(f), offset, n, flags); },
        [](sqlite3_file* f) { methodsOf(f)->xShmBarrier(inner(f)); },
        [](sqlite3_file* f, int remove) { return methodsOf(f)->xShmUnmap(inner(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return methodsOf(f)->xFetch(inner(f), o, n, out); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return methodsOf(f)->xUnfetch(inner(f), o, p); },
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_{false};
    std::atomic<bool> noSharedMemory_{false};
};

qint64 logSize(const QString& path)
{
    return QFileInfo(path + "-wal").size();
}

// An edit is refused before it touches anything, saying the disk is full.
void expectRefusedForLackOfRoom(LocalStore& store)
{
    try {
        store.setMeta("k", "v");
        ADD_FAILURE() << "an edit went through";
    } catch (const LocalStore::Error& error) {
        EXPECT_EQ(error.kind(), LocalStore::Error::Kind::readOnly);
        EXPECT_STREQ(error.what(), "the file is read-only: the disk is full; changes are not saved");
    }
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

// A store whose left log cannot be folded for lack of room opens for reading,
// with everything in it, and refuses edits saying why; with room again it
// opens for writing.
TEST(LocalStoreDisk, AStoreThatCannotBeWrittenForLackOfRoomOpensReadOnlyAndSaysSo)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    { LocalStore::open(path); }  // in write-ahead log mode before the reader comes
    ASSERT_NO_FATAL_FAILURE(leaveInLog(path, item("i1", "Kept")));

    FullDisk disk;
    disk.setFull(true);
    {
        auto store = LocalStore::open(path);
        EXPECT_TRUE(store->isReadOnly());
        EXPECT_EQ(store->item("i1")->title, "Kept");
        expectRefusedForLackOfRoom(*store);
    }
    disk.setFull(false);
    auto store = LocalStore::open(path);
    EXPECT_FALSE(store->isReadOnly());
    store->setMeta("k", "v");
    EXPECT_EQ(store->item("i1")->title, "Kept");
}

// A store closed cleanly, on a disk without room for the shared-memory file
// its log needs: it opens for reading as unchanging (no file made beside
// it), says the disk is full at a write, and writes again once there is
// room, without being opened again.
TEST(LocalStoreDisk, ACleanlyClosedStoreOnAFullDiskIsReadAndWritesOnceThereIsRoom)
{
    TempDir dir;
    const QString path = dir.filePath("zazor-u1.sqlite");
    {
        auto store = LocalStore::open(path);
        store->upsertItem(item("i1", "Kept"));
    }
    ASSERT_FALSE(QFileInfo::exists(path + "-shm"));
    ASSERT_EQ(logSize(path), 0);

    FullDisk disk;
    disk.setFull(true);
    disk.setNoRoomForSharedMemory(true);
    auto store = LocalStore::open(path);
    EXPECT_TRUE(store->isReadOnly());
    const qint64 beside = QFileInfo(path + "-shm").size();
    EXPECT_EQ(store->item("i1")->title, "Kept");
    EXPECT_EQ(QFileInfo(path + "-shm").size(), beside) << "reading writes nothing beside the file";
    expectRefusedForLackOfRoom(*store);
    EXPECT_EQ(store->item("i1")->title, "Kept");

    disk.setFull(false);
    disk.setNoRoomForSharedMemory(false);
    store->setMeta("k", "v");
    EXPECT_FALSE(store->isReadOnly());
    store->upsertItem(item("i2", "Written after room was freed"));
    store.reset();
    auto reopened = LocalStore::open(path);
    EXPECT_EQ(reopened->meta("k"), "v");
    EXPECT_EQ(reopened->item("i2")->title, "Written after room was freed");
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
        for (const char* suffix : {"", "-wal", "-shm"})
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
