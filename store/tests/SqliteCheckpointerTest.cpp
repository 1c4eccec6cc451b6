#include "store/sqlite/SqliteDatabase.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace sqlite_checkpointer_test {

// The default file system of SQLite, noting which thread syncs each
// database file (not its log or its shared memory).
class SyncWatch {
public:
    SyncWatch() : real_(sqlite3_vfs_find(nullptr))
    {
        vfs_ = *real_;
        vfs_.zName = "sync-watch";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &SyncWatch::open;
        current() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncWatch()
    {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        current() = nullptr;
    }
    std::vector<std::thread::id> fileSyncs() const
    {
        std::lock_guard lock(mutex_);
        return syncs_;
    }

private:
    struct File {
        sqlite3_file base;
        bool database;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static SyncWatch*& current()
    {
        static SyncWatch* one = nullptr;
        return one;
    }
    static File* outer(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* inner(sqlite3_file* file) { return outer(file)->inner(); }
    static const sqlite3_io_methods* methodsOf(sqlite3_file* file) { return inner(file)->pMethods; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        sqlite3_vfs* real = current()->real_;
        sqlite3_file* wrapped = inner(file);
        outer(file)->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int result = real->xOpen(real, name, wrapped, flags, outFlags);
        file->pMethods = wrapped->pMethods ? &methods : nullptr;
        return result;
    }
    static int sync(sqlite3_file* f, int flags)
    {
        if (outer(f)->database) {
            std::lock_guard lock(current()->mutex_);
            current()->syncs_.push_back(std::this_thread::get_id());
        }
        return methodsOf(f)->xSync(inner(f), flags);
    }

    static inline const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return methodsOf(f)->xClose(inner(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return methodsOf(f)->xRead(inner(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return methodsOf(f)->xWrite(inner(f), b, n, o); },
        [](sqlite3_file* f, sqlite3_int64 size) { return methodsOf(f)->xTruncate(inner(f), size); },
        &SyncWatch::sync,
        [](sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f)->xFileSize(inner(f), size); },
        [](sqlite3_file* f, int lock) { return methodsOf(f)->xLock(inner(f), lock); },
        [](sqlite3_file* f, int lock) { return methodsOf(f)->xUnlock(inner(f), lock); },
        [](sqlite3_file* f, int* out) { return methodsOf(f)->xCheckReservedLock(inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return methodsOf(f)->xFileControl(inner(f), op, arg); },
        [](sqlite3_file* f) { return methodsOf(f)->xSectorSize(inner(f)); },
        [](sqlite3_file* f) { return methodsOf(f)->xDeviceCharacteristics(inner(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return methodsOf(f)->xShmMap(inner(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return methodsOf(f)->xShmLock(inner(f), offset, n, flags); },
        [](sqlite3_file* f) { methodsOf(f)->xShmBarrier(inner(f)); },
        [](sqlite3_file* f, int remove) { return methodsOf(f)->xShmUnmap(inner(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return methodsOf(f)->xFetch(inner(f), o, n, out); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return methodsOf(f)->xUnfetch(inner(f), o, p); },
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    mutable std::mutex mutex_;
    std::vector<std::thread::id> syncs_;
};

// A row of about one page, each in a commit of its own.
void addRow(SqliteDatabase& db, int n)
{
    db.write([&](SqliteTransaction& tx) { tx.run("INSERT INTO r (n, body) VALUES (?, randomblob(3500))", n); });
}

qint64 rowsIn(SqliteDatabase& db)
{
    return db.read([](SqliteTransaction& tx) {
        SqliteQuery count = tx.query("SELECT count(*) FROM r");
        count.next();
        return count.integer(0);
    });
}

qint64 pagesInLog(const QString& path)
{
    return QFileInfo(path + "-wal").size() / (4096 + 24);
}

}  // namespace sqlite_checkpointer_test

using namespace sqlite_checkpointer_test;

// Commits that fill the log never sync the database file themselves: the
// log is folded into it on another thread. Whatever was committed, folded
// or still in the log, is in the files a killed program would leave.
TEST(SqliteCheckpointer, TheLogIsFoldedBesideTheCommitsAndLosesNothing)
{
    const SyncWatch watch;
    TempDir dir;
    const QString path = dir.filePath("store.sqlite");
    SqliteDatabase db(path);
    db.write([](SqliteTransaction& tx) { tx.execute("CREATE TABLE r (n INTEGER PRIMARY KEY, body BLOB)"); });
    const std::thread::id writer = std::this_thread::get_id();
    // Those of the opening (the switch to the log) stand apart.
    const size_t opening = watch.fileSyncs().size();

    int rows = 0;
    while (pagesInLog(path) < SqliteDatabase::checkpointPages)
        addRow(db, ++rows);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (watch.fileSyncs().size() == opening && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<std::thread::id> syncs = watch.fileSyncs();
    ASSERT_GT(syncs.size(), opening) << "the log was never folded";
    for (size_t at = opening; at < syncs.size(); ++at)
        EXPECT_NE(syncs[at], writer);

    // The next commits go to the log over the folded pages.
    for (int more = 0; more < 20; ++more)
        addRow(db, ++rows);
    EXPECT_EQ(rowsIn(db), rows);

    // The files as a program killed now leaves them.
    const QString left = dir.filePath("left.sqlite");
    ASSERT_TRUE(QFile::copy(path, left));
    ASSERT_TRUE(QFile::copy(path + "-wal", left + "-wal"));
    SqliteDatabase reopened(left);
    EXPECT_EQ(rowsIn(reopened), rows);
}
