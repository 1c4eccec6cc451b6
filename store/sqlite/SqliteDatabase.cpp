#include "store/sqlite/SqliteDatabase.h"

#include "store/sqlite/SqliteCheckpointer.h"
#include "store/sqlite/SqliteError.h"
#include "store/sqlite/SqliteWriteTurn.h"

#include "platform/memory/HeapReleaseHook.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace sqlite_database {

// Waits this long for a lock held by another process (the file is shared
// with nobody by design, but a backup or a second instance may read it).
constexpr int busyTimeoutMs = 5000;
// Between two tries of the switch to write-ahead logging.
constexpr int walRetryPauseMs = 10;
// Between two tries of a lock held by another connection.
constexpr std::chrono::microseconds lockRetryPause{500};

std::atomic<SqliteDatabase::LockWait> lockWait{SqliteDatabase::LockWait::turns};
// The longest a closing writer waits for a read under way to end.
constexpr int closingReadWaitMs = 250;

bool isInternalTable(const QString& name)
{
    return name.startsWith(QLatin1String("sqlite_"));
}

// Makes a missing database file, this user's alone, and leaves an existing
// one untouched. No descriptor of an existing file is ever opened here:
// closing any descriptor of a file lets go every lock this process holds on
// it, the shared lock of a connection open on it among them. Another
// program opening the store would then take itself for its last user as it
// closes, fold the log and delete it and the shared memory while this
// process still writes them, and what this process wrote afterwards would
// be lost.
void makeOwnersFile(const QByteArray& path)
{
#if defined(__linux__)
    // Made without a descriptor at all, not even of the new file, which
    // another connection of this process could open in the meantime. A
    // file that cannot be made so is left to SQLite, which makes it itself.
    static_cast<void>(::mknod(path.constData(), S_IFREG | 0600, 0));
#endif
}

// The database file and its journals are this user's alone: made so when
// missing, and an existing file loses the rights of others by its name
// (its owner's stay as they are, a read-only file stays read-only).
void restrictToOwner(const QByteArray& path)
{
    makeOwnersFile(path);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray file = path + suffix;
        struct stat status {};
        if (::lstat(file.constData(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077))
            ::chmod(file.constData(), status.st_mode & 0700);
    }
}

}  // namespace sqlite_database

SqliteDatabase::SqliteDatabase(const std::optional<QString>& path, Access access)
{
    const QByteArray name = path ? path->toUtf8() : QByteArray(":memory:");
    if (path && access == Access::readWrite)
        sqlite_database::restrictToOwner(name);
    connect(name, access);
    if (path && access == Access::readWrite)
        prepareForWriting(name, {});
    releaseHook_ = std::make_unique<HeapReleaseHook>([this] { releaseMemory(); });
}

SqliteDatabase::SqliteDatabase(const QString& path, const Admission& admit)
{
    const QByteArray name = path.toUtf8();
    connect(name, Access::readWrite);
    prepareForWriting(name, admit);
    releaseHook_ = std::make_unique<HeapReleaseHook>([this] { releaseMemory(); });
}

void SqliteDatabase::connect(const QByteArray& name, Access access)
{
    const int mode = access == Access::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int flags = mode | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(name.constData(), &connection, flags, nullptr);
    if (result != SQLITE_OK) {
        SqliteError error = SqliteError::fromConnection(connection, result);
        sqlite3_close(connection);
        throw error;
    }
    connection_ = connection;
    waitForLocks();
    sqlite3_set_authorizer(connection_, &SqliteDatabase::authorize, this);
}

void SqliteDatabase::prepareForWriting(const QByteArray& name, const Admission& admit)
{
    try {
        if (admit) {
            // A file refused keeps even a log an earlier writer left in it.
            sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            read(admit);
            sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            sqlite_database::restrictToOwner(name);
        }
        if (sqlite_database::lockWait == LockWait::turns)
            writeTurn_ = std::make_unique<SqliteWriteTurn>(name);
        switchToWriteAheadLog(name);
        foldLeftLog();
    } catch (...) {
        // The set-up's statements are finalized first: a connection with
        // statements left open refuses to close and would stay allocated.
        stopFolds();
        writeTurn_.reset();
        cache_.clear();
        sqlite3_close(connection_);
        connection_ = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase()
{
    // Before the connection goes: a release under way finishes first.
    releaseHook_.reset();
    endLog();
    cache_.clear();
    if (connection_)
        sqlite3_close_v2(connection_);
}

void SqliteDatabase::beginLogAside()
{
    if (checkpointer_)
        checkpointer_->ask();
}

// The writing connection closes last, so that it folds the whole log and
// removes it.
void SqliteDatabase::stopFolds()
{
    if (checkpointer_)
        checkpointer_->stop();
    checkpointer_.reset();
}

void SqliteDatabase::close()
{
    std::lock_guard lock(mutex_);
    if (!connection_)
        return;
    endLog();
    cache_.clear();
    const int result = sqlite3_close(connection_);
    if (result != SQLITE_OK)
        throw SqliteError::fromConnection(connection_, result);
    connection_ = nullptr;
}

void SqliteDatabase::releaseMemory()
{
    // A transaction holds the lock (this thread's or another's): its pages
    // are in use, and waiting for it could deadlock with a hook being made.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !connection_)
        return;
    sqlite3_db_release_memory(connection_);
}

sqlite3* SqliteDatabase::connection() const
{
    if (!connection_)
        throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("the database is closed"));
    return connection_;
}

// The switch needs the file to itself, and SQLite answers "database is
// locked" at once instead of waiting while another connection reads it (a
// second process opening the same new file does). Tried again until the busy
// time-out has passed.
void SqliteDatabase::switchToWriteAheadLog(const QByteArray& name)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(sqlite_database::busyTimeoutMs);
    while (true) {
        try {
            executeOutside("PRAGMA journal_mode = WAL");
            // With the write-ahead log a commit needs no sync of its own: a
            // killed program loses nothing (the log is in the system's
            // cache), a power cut at worst the commits since the last
            // checkpoint, and the file is never corrupted. Commits then cost
            // no fdatasync; checkpoints still sync.
            executeOutside("PRAGMA synchronous = NORMAL");
            executeOutside(QByteArray("PRAGMA journal_size_limit = " + QByteArray::number(journalLimitBytes)).constData());
            // In place of SQLite's own checkpoint inside the commit that
            // fills the log: that one syncs the log and the file on the
            // committing thread, often the window's.
            checkpointer_ = std::make_unique<SqliteCheckpointer>(name, journalLimitBytes, writeTurn_ != nullptr);
            sqlite3_wal_hook(connection_, &SqliteDatabase::logGrew, this);
            return;
        } catch (const SqliteError& error) {
            if (error.code() != SQLITE_BUSY || steady_clock::now() >= deadline)
                throw;
        }
        std::this_thread::sleep_for(milliseconds(sqlite_database::walRetryPauseMs));
    }
}

// A log that an earlier run could not fold back (it ended without closing,
// or the disk was full when it closed) is folded now and the log file
// emptied. Another connection reading keeps its pages: that is no failure,
// the automatic checkpoints fold them later; no room on the disk is.
void SqliteDatabase::foldLeftLog()
{
    const int result = sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result == SQLITE_OK || result == SQLITE_BUSY || result == SQLITE_LOCKED)
        return;
    SqliteError error = SqliteError::fromConnection(connection_, result);
    if (isOutOfSpace(error))
        throw error;
}

int SqliteDatabase::waitForLock(void*, int tries)
{
    using namespace std::chrono;
    if (tries * sqlite_database::lockRetryPause >= milliseconds(sqlite_database::busyTimeoutMs))
        return 0;
    std::this_thread::sleep_for(sqlite_database::lockRetryPause);
    return 1;
}

void SqliteDatabase::waitForLocks()
{
    if (sqlite_database::lockWait == LockWait::sqlite)
        sqlite3_busy_timeout(connection_, sqlite_database::busyTimeoutMs);
    else
        sqlite3_busy_handler(connection_, &SqliteDatabase::waitForLock, nullptr);
}

void SqliteDatabase::setLockWait(LockWait wait)
{
    sqlite_database::lockWait = wait;
}

// The writer folds its log and empties the file before it closes: SQLite
// does so only when the last connection of the file closes, and a reader
// aside still open (a worker's read of a large store, as a quick quit
// leaves one) would otherwise leave the log to the next start, which folds
// it, waiting for the disk, before its first frame (a log left whole is
// folded again: the next run finds nothing of what this one folded). A read
// under way is waited for a little, as it ends soon; one that takes longer
// keeps its pages and the log stays. The folds beside end first, so that
// none is under way.
void SqliteDatabase::endLog()
{
    const bool logs = checkpointer_ != nullptr;
    stopFolds();
    if (!connection_ || !logs)
        return;
    sqlite3_busy_timeout(connection_, sqlite_database::closingReadWaitMs);
    sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    waitForLocks();
}

bool SqliteDatabase::isOutOfSpace(const SqliteError& error)
{
    // A file call that found no room reads as an I/O error ("disk I/O
    // error") when it is no write: a growth of the shared memory, a sync.
    return error.code() == SQLITE_FULL || error.extendedCode() == SQLITE_IOERR_SHMSIZE
        || (error.code() == SQLITE_IOERR && (error.systemError() == ENOSPC || error.systemError() == EDQUOT));
}

void SqliteDatabase::executeOutside(const char* sql)
{
    SqliteQuery query = prepare(QByteArray(sql));
    while (query.next()) {
    }
}

void SqliteDatabase::run(bool writable, const std::function<void(SqliteTransaction&)>& body)
{
    if (owner_ == std::this_thread::get_id())
        throw std::logic_error("a transaction is already open on this thread");
    if (writable && writeGuard_)
        writeGuard_();
    QSet<QString> written;
    {
        std::unique_lock lock(mutex_);
        owner_ = std::this_thread::get_id();
        struct OwnerReset {
            std::atomic<std::thread::id>& owner;
            ~OwnerReset() { owner = std::thread::id(); }
        } ownerReset{owner_};

        // Let go after the commit and after the fold it may run, so that a
        // fold the log needs meets no other writer of the file.
        struct TurnRelease {
            SqliteWriteTurn* turn;
            ~TurnRelease()
            {
                if (turn)
                    turn->release();
            }
        } turnRelease{writable && writeTurn_ ? writeTurn_.get() : nullptr};
        if (turnRelease.turn)
            turnRelease.turn->take(std::chrono::milliseconds(sqlite_database::busyTimeoutMs));

        written_.clear();
        runControl(writable ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
        try {
            SqliteTransaction tx(*this, writable);
            const bool prepares = writable && writePreparation_ && !writesPrepared_;
            if (prepares)
                writePreparation_(tx);
            body(tx);
            if (writable && beforeCommit_ && !written_.isEmpty())
                beforeCommit_(tx, written_);
            runControl("COMMIT");
            if (prepares)
                writesPrepared_ = true;
        } catch (...) {
            rollbackQuietly();
            written_.clear();
            throw;
        }
        written.swap(written_);
    }
    if (!written.isEmpty() && commitListener_)
        commitListener_(written);
}

void SqliteDatabase::runControl(const char* sql)
{
    SqliteQuery query = prepare(QByteArray(sql));
    query.run();
}

void SqliteDatabase::rollbackQuietly()
{
    // A failed COMMIT may already have ended the transaction.
    if (connection_ && !sqlite3_get_autocommit(connection_))
        sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
}

SqliteQuery SqliteDatabase::prepare(const QByteArray& sql)
{
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        const char* tail = nullptr;
        std::unique_ptr<SqliteStatement> statement = compile(sql.constData(), &tail);
        found = cache_.insert(QByteArray(sql.constData(), sql.size()), std::shared_ptr<SqliteStatement>(std::move(statement)));
    }
    SqliteStatement& cached = *found.value();
    if (!cached.leased)
        return SqliteQuery(*this, cached, nullptr);
    // The same text is already in use further up (a loop over its rows):
    // this use gets a statement of its own.
    const char* tail = nullptr;
    std::unique_ptr<SqliteStatement> own = compile(sql.constData(), &tail);
    SqliteStatement& reference = *own;
    return SqliteQuery(*this, reference, std::move(own));
}

std::unique_ptr<SqliteStatement> SqliteDatabase::compile(const char* sql, const char** tail)
{
    sqlite3* db = connection();
    QSet<QString> writes;
    preparing_ = &writes;
    sqlite3_stmt* handle = nullptr;
    const int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, tail);
    preparing_ = nullptr;
    if (result != SQLITE_OK)
        throw SqliteError::fromConnection(db, result);
    const char* end = tail && *tail ? *tail : sql + qstrlen(sql);
    return std::make_unique<SqliteStatement>(handle, QByteArray(sql, int(end - sql)), std::move(writes));
}

void SqliteDatabase::beforeStep(const SqliteStatement& statement)
{
    if (stepHook_)
        stepHook_(statement.sql());
}

void SqliteDatabase::afterStep(const SqliteStatement& statement, qint64 changesBefore)
{
    if (!statement.writes().isEmpty() && totalChanges() != changesBefore)
        written_.unite(statement.writes());
}

void SqliteDatabase::countSteps(const SqliteStatement& statement)
{
    steps_.vm += sqlite3_stmt_status(statement.handle(), SQLITE_STMTSTATUS_VM_STEP, 1);
    steps_.fullScan += sqlite3_stmt_status(statement.handle(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
}

qint64 SqliteDatabase::totalChanges() const
{
    return connection_ ? sqlite3_total_changes64(connection_) : 0;
}

int SqliteDatabase::logGrew(void* context, sqlite3* connection, const char* database, int pages)
{
    auto* self = static_cast<SqliteDatabase*>(context);
    SqliteCheckpointer* beside = self->checkpointer_.get();
    // Another writer waiting for its turn would wait for this fold's syncs
    // too, and two programs writing back to back would each wait for the
    // other's: the fold beside then ends the log in a turn of its own at the
    // front, with no writer between. Only a log that outgrew those as well
    // is folded here.
    SqliteWriteTurn* turn = self->writeTurn_.get();
    const bool othersWait = turn && pages >= foldOnCommitPages && pages < foldUnfollowedPages && turn->othersWait();
    if (beside && othersWait) {
        beside->ask();
    } else if (beside && pages >= checkpointPages && pages < foldOnCommitPages) {
        beside->ask();
    } else if (pages >= (beside ? foldOnCommitPages : checkpointPages)) {
        // The folds beside have not kept up: the log is folded here, once
        // the one under way has ended (two cannot run at once; one waiting
        // for its turn, which this commit holds, folds nothing meanwhile).
        // A failure leaves the log as it is, and a later commit tries again.
        if (beside)
            beside->settle();
        sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

// Writes to the connection's own temporary tables are no change of the
// database and name no table.
int SqliteDatabase::authorize(void* context, int action, const char* first, const char*, const char* database,
                              const char* trigger)
{
    auto* self = static_cast<SqliteDatabase*>(context);
    if (!self->preparing_ || trigger || !first || (database && qstrcmp(database, "temp") == 0))
        return SQLITE_OK;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        const QString table = QString::fromUtf8(first);
        if (!sqlite_database::isInternalTable(table))
            self->preparing_->insert(table);
        break;
    }
    default:
        break;
    }
    return SQLITE_OK;
}
