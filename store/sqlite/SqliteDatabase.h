#pragma once

#include "store/sqlite/SqliteStatement.h"
#include "store/sqlite/SqliteTransaction.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

class HeapReleaseHook;
class SqliteCheckpointer;
class SqliteError;
class SqliteWriteTurn;

struct sqlite3;

// Our SQLite access layer: one connection, opened on a file in write-ahead
// log mode, on a file read-only (left exactly as it is), or on a private
// in-memory database, through which every read and write passes as one
// transaction.
//
// - write() runs its body in BEGIN IMMEDIATE ... COMMIT; read() in a deferred
//   transaction, so that everything it reads comes from one committed
//   snapshot. A body that throws rolls the transaction back and the error
//   goes on to the caller.
// - A file's writers, in this process and in others, take turns at writing
//   it (SqliteWriteTurn), each write transaction one turn.
// - One transaction at a time: a mutex serialises them across threads, and a
//   transaction opened inside another on the same thread is a programming
//   error (std::logic_error).
// - After each commit that changed rows, the commit listener is told the
//   names of the tables written (learnt from every statement as it is
//   prepared), outside the lock.
// - Statements are prepared once and cached by their text.
// - The rows each statement stepped through are summed (stepCounts()), so
//   that tests can bound what an operation reads.
class SqliteDatabase {
public:
    using CommitListener = std::function<void(const QSet<QString>& tables)>;
    // Called inside a write transaction that changed rows, just before its
    // COMMIT, with the tables written so far; its statements commit with
    // the rest (an exception rolls everything back).
    using BeforeCommit = std::function<void(SqliteTransaction& tx, const QSet<QString>& tables)>;
    // Called inside the first write transaction, before its body: what only
    // writes need (a temporary table and its triggers), made by the write
    // that needs it first. Called again by the next write while none of
    // those transactions committed.
    using WritePreparation = std::function<void(SqliteTransaction& tx)>;
    // SQLite's own counters of the statements run so far, summed: virtual
    // machine steps, and rows stepped through in full scans of a table.
    struct StepCounts {
        qint64 vm = 0;
        qint64 fullScan = 0;
    };
    // Called before every step of every statement with its SQL text; an
    // exception it throws fails that step as SQLite's error would. Tests use
    // it to fail a chosen step.
    using StepHook = std::function<void(const QByteArray& sql)>;
    // Called before every write transaction begins; an exception it throws
    // refuses the write with nothing begun.
    using WriteGuard = std::function<void()>;

    enum class Access { readWrite, readOnly };

    // The write-ahead log is folded back into the file once it holds this
    // many pages, beside the connection (SqliteCheckpointer), and cut back
    // to this size afterwards: a store on a nearly full disk keeps no
    // megabytes of log it could not write back. Should it still grow (writes
    // faster than the folds, or no second connection), the commit that
    // takes it to foldOnCommitPages folds it itself.
    static constexpr int checkpointPages = 200;
    static constexpr int foldOnCommitPages = 300;
    // While another writer of the file waits for its turn, the commit leaves
    // the fold to the one beside (which ends it in a turn of its own), up to
    // this many pages.
    static constexpr int foldUnfollowedPages = 8 * foldOnCommitPages;
    static constexpr qint64 journalLimitBytes = qint64(1) << 20;

    // No path: a private in-memory database. A file opened for writing is
    // created when missing, readable by this user alone (0600, which its
    // "-wal" and "-shm" files take from it; an existing one loses the
    // rights of others), switched to write-ahead logging (retried for a
    // while when another connection holds the file, since SQLite's busy
    // time-out does not cover that switch), and what an earlier run left in
    // its log is folded into it and the log emptied; a file opened
    // read-only is never written. Throws SqliteError.
    explicit SqliteDatabase(const std::optional<QString>& path, Access access = Access::readWrite);
    // Reads a file before it is written to, on this connection.
    using Admission = std::function<void(SqliteTransaction& tx)>;
    // Opens the existing file at `path` for writing as above, but first
    // runs `admit` in a read transaction while nothing has been written
    // (neither the rights, nor the switch to write-ahead logging, nor the
    // fold of a left log, and no checkpoint if the connection closes then):
    // when it throws, the connection closes, the file stays as it was, and
    // the error goes on to the caller. As for any connection that may
    // write, the read first plays back what a killed writer left half-done.
    SqliteDatabase(const QString& path, const Admission& admit);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool isOpen() const { return connection_ != nullptr; }
    // Finalises the statements and closes the connection; throws SqliteError
    // when SQLite refuses. Every later transaction throws.
    void close();

    void setCommitListener(CommitListener listener) { commitListener_ = std::move(listener); }
    void setBeforeCommit(BeforeCommit hook) { beforeCommit_ = std::move(hook); }
    void setWritePreparation(WritePreparation prepare)
    {
        writePreparation_ = std::move(prepare);
        writesPrepared_ = false;
    }
    StepCounts stepCounts() const { return steps_; }
    void setStepHook(StepHook hook) { stepHook_ = std::move(hook); }
    void setWriteGuard(WriteGuard guard) { writeGuard_ = std::move(guard); }

    template <class Body> auto write(Body&& body) { return transact(true, std::forward<Body>(body)); }
    template <class Body> auto read(Body&& body) { return transact(false, std::forward<Body>(body)); }

    // Runs a statement outside a transaction (connection settings).
    void executeOutside(const char* sql);
    // Frees the pages the connection keeps in its cache (the next reads
    // take them from the file again); skipped while a transaction runs.
    // Done by itself when the process trims its heap.
    void releaseMemory();
    // Has the write-ahead log folded at the opening begun again beside the
    // connection (SqliteCheckpointer), so that its first commit waits for no
    // sync of the disk; nothing for a file read-only or in memory.
    void beginLogAside();

    // Whether SQLite failed for lack of room on the disk.
    static bool isOutOfSpace(const SqliteError& error);
    // The busy handler of every connection (sqlite3_busy_handler): waits
    // for a lock another connection holds in short, even pauses, up to five
    // seconds in all. SQLite's own wait lengthens its pause to a tenth of a
    // second, and another program that commits back to back takes the lock
    // again within each: a write then waited 0.6 to 2.7 s where it waits a
    // few milliseconds with this.
    static int waitForLock(void* context, int tries);
    // Which wait the connections opened from now on take: turns at writing
    // the file (SqliteWriteTurn, waited for up to five seconds) in front of
    // waitForLock; waitForLock alone; or SQLite's own busy time-out of the
    // same five seconds (to measure them side by side).
    enum class LockWait { turns, store, sqlite };
    static void setLockWait(LockWait wait);

private:
    friend class SqliteTransaction;
    friend class SqliteQuery;

    template <class Body> auto transact(bool writable, Body&& body)
    {
        using Result = std::invoke_result_t<Body&, SqliteTransaction&>;
        if constexpr (std::is_void_v<Result>) {
            run(writable, [&](SqliteTransaction& tx) { body(tx); });
        } else {
            std::optional<Result> result;
            run(writable, [&](SqliteTransaction& tx) { result.emplace(body(tx)); });
            return std::move(*result);
        }
    }
    void run(bool writable, const std::function<void(SqliteTransaction&)>& body);
    void connect(const QByteArray& name, Access access);
    // Gets a file opened for writing ready for it; closes the connection
    // when that fails, or when `admit` throws first.
    void prepareForWriting(const QByteArray& name, const Admission& admit);
    void switchToWriteAheadLog(const QByteArray& name);
    void foldLeftLog();
    // Ends the folds beside the connection and folds the log, before it
    // closes.
    void endLog();
    // Sets the connection's wait for a lock another connection holds, as
    // chosen with setLockWait.
    void waitForLocks();
    void runControl(const char* sql);
    void rollbackQuietly();

    // Preparing and stepping, for SqliteTransaction and SqliteQuery.
    SqliteQuery prepare(const QByteArray& sql);
    std::unique_ptr<SqliteStatement> compile(const char* sql, const char** tail);
    void beforeStep(const SqliteStatement& statement);
    void afterStep(const SqliteStatement& statement, qint64 changesBefore);
    // Adds the statement's step counters to the sums and clears them.
    void countSteps(const SqliteStatement& statement);
    qint64 totalChanges() const;
    sqlite3* connection() const;

    static int authorize(void* context, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    // After each commit, with the pages the log holds.
    static int logGrew(void* context, sqlite3* connection, const char* database, int pages);
    // Ends the folds beside the connection, before it closes.
    void stopFolds();

    sqlite3* connection_ = nullptr;
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_;
    QHash<QByteArray, std::shared_ptr<SqliteStatement>> cache_;
    // The tables written by the statement being prepared, and by the open
    // transaction.
    QSet<QString>* preparing_ = nullptr;
    QSet<QString> written_;
    CommitListener commitListener_;
    BeforeCommit beforeCommit_;
    WritePreparation writePreparation_;
    bool writesPrepared_ = false;
    StepCounts steps_;
    StepHook stepHook_;
    WriteGuard writeGuard_;
    std::unique_ptr<HeapReleaseHook> releaseHook_;
    std::unique_ptr<SqliteCheckpointer> checkpointer_;
    std::unique_ptr<SqliteWriteTurn> writeTurn_;
};
