#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteWriteTurn.h"

#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace sqlite_checkpointer_test {

// The default file system of SQLite, noting which thread syncs each
// database file and each log (not the shared memory).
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
    std::vector<std::thread::id> fileSyncs() const { return syncsOf(Kind::database); }
    std::vector<std::thread::id> logSyncs() const { return syncsOf(Kind::log); }

private:
    enum class Kind { other, database, log };
    struct File {
        sqlite3_file base;
        Kind kind;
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
        outer(file)->kind = (flags & SQLITE_OPEN_MAIN_DB) ? Kind::database
            : (flags & SQLITE_OPEN_WAL)                  ? Kind::log
                                                         : Kind::other;
        const int result = real->xOpen(real, name, wrapped, flags, outFlags);
        file->pMethods = wrapped->pMethods ? &methods : nullptr;
        return result;
    }
    static int sync(sqlite3_file* f, int flags)
    {
        if (outer(f)->kind != Kind::other) {
            std::lock_guard lock(current()->mutex_);
            current()->syncs_.push_back({std::this_thread::get_id(), outer(f)->kind});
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

    std::vector<std::thread::id> syncsOf(Kind kind) const
    {
        std::lock_guard lock(mutex_);
        std::vector<std::thread::id> threads;
        for (const auto& [thread, synced] : syncs_) {
            if (synced == kind)
                threads.push_back(thread);
        }
        return threads;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    mutable std::mutex mutex_;
    std::vector<std::pair<std::thread::id, Kind>> syncs_;
};

// Waits (up to the tests' bound) until `done` holds.
template <class Done> bool waitFor(const Done& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(eventWaitMs);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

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

// The salts of the log's header: SQLite draws new ones each time it begins
// the log again from its start.
QByteArray logSalts(const QString& path)
{
    QFile log(path + "-wal");
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return log.read(24).mid(16, 8);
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
    ASSERT_TRUE(waitFor([&] { return watch.fileSyncs().size() > opening; })) << "the log was never folded";
    const std::vector<std::thread::id> syncs = watch.fileSyncs();
    for (size_t at = opening; at < syncs.size(); ++at)
        EXPECT_NE(syncs[at], writer);

    // The next commits go to the log over the folded pages.
    for (int more = 0; more < 20; ++more)
        addRow(db, ++rows);
    EXPECT_EQ(rowsIn(db), rows);

    // The files as a program killed now leaves them: copied in a turn of the
    // writers', so that the log is not begun again between the two copies.
    const QString left = dir.filePath("left.sqlite");
    SqliteWriteTurn turn(path.toUtf8());
    ASSERT_TRUE(turn.take(std::chrono::minutes(1)));
    ASSERT_TRUE(QFile::copy(path, left));
    ASSERT_TRUE(QFile::copy(path + "-wal", left + "-wal"));
    turn.release();
    SqliteDatabase reopened(left);
    EXPECT_EQ(rowsIn(reopened), rows);
}

// The commit that begins a log folded whole syncs it to the disk. That one
// is made beside the writer, once the log of the opening and once a fold
// of the whole log has been folded: the writer's next commits sync nothing.
TEST(SqliteCheckpointer, ALogFoldedWholeIsBegunAgainBesideTheWriter)
{
    const SyncWatch watch;
    TempDir dir;
    const QString path = dir.filePath("store.sqlite");
    {
        SqliteDatabase earlier(path);
        earlier.write([](SqliteTransaction& tx) { tx.execute("CREATE TABLE r (n INTEGER PRIMARY KEY, body BLOB)"); });
    }
    SqliteDatabase db(path);
    const std::thread::id writer = std::this_thread::get_id();
    const auto writerSyncs = [&] {
        std::vector<std::thread::id> all = watch.logSyncs();
        const std::vector<std::thread::id> files = watch.fileSyncs();
        all.insert(all.end(), files.begin(), files.end());
        return std::count(all.begin(), all.end(), writer);
    };
    const auto besideSyncs = [&] {
        const std::vector<std::thread::id> logs = watch.logSyncs();
        return logs.size() - size_t(std::count(logs.begin(), logs.end(), writer));
    };
    db.beginLogAside();
    ASSERT_TRUE(waitFor([&] { return besideSyncs() > 0; })) << "the log was not begun beside the writer";
    const auto opened = writerSyncs();
    addRow(db, 1);
    EXPECT_EQ(writerSyncs(), opened);

    // The fold and the new beginning may come while the log is still being
    // filled: what is waited for is measured from before the filling.
    const QByteArray salts = logSalts(path);
    const size_t begunOnce = besideSyncs();
    int rows = 1;
    while (pagesInLog(path) < SqliteDatabase::checkpointPages)
        addRow(db, ++rows);
    ASSERT_TRUE(waitFor([&] { return logSalts(path) != salts && besideSyncs() > begunOnce + 1; }))
        << "the folded log was not begun again";
    const auto folded = writerSyncs();
    addRow(db, ++rows);
    EXPECT_EQ(writerSyncs(), folded);
    EXPECT_EQ(rowsIn(db), rows);
}

// A burst that takes the log past its limit (here one commit of more pages
// than the limit holds, fewer than the writer folds itself) leaves no file
// that large: the log is cut back to its limit as it is begun again beside
// the writer, as the writer's own beginning would cut it.
TEST(SqliteCheckpointer, ALogBegunAgainBesideTheWriterIsCutBackToItsLimit)
{
    TempDir dir;
    const QString path = dir.filePath("store.sqlite");
    SqliteDatabase db(path);
    db.write([](SqliteTransaction& tx) { tx.execute("CREATE TABLE r (n INTEGER PRIMARY KEY, body BLOB)"); });
    const int rows = int(SqliteDatabase::journalLimitBytes / 4096) + 20;
    ASSERT_LT(rows + 10, SqliteDatabase::foldOnCommitPages);
    db.write([&](SqliteTransaction& tx) {
        for (int n = 1; n <= rows; ++n)
            tx.run("INSERT INTO r (n, body) VALUES (?, randomblob(3500))", n);
    });
    const auto logBytes = [&] { return QFileInfo(path + "-wal").size(); };
    ASSERT_GT(logBytes(), SqliteDatabase::journalLimitBytes);
    EXPECT_TRUE(waitFor([&] { return logBytes() <= SqliteDatabase::journalLimitBytes; }))
        << "the log stayed at " << logBytes() << " bytes";
    addRow(db, rows + 1);
    EXPECT_LE(logBytes(), SqliteDatabase::journalLimitBytes);
    EXPECT_EQ(rowsIn(db), rows + 1);
}
