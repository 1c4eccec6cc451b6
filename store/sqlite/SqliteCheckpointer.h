#pragma once

#include <QtCore/QByteArray>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class SqliteWriteTurn;
struct sqlite3;

// Folds a database's write-ahead log back into its file beside the
// connection that writes it. A checkpoint syncs the log and the file, and a
// sync on a busy disk can take a long time: done inside a commit, it would
// hold whichever thread committed, often the window's.
//
// It keeps a connection of its own to the file, opened at the first fold,
// and runs passive checkpoints on a thread of its own, one per ask (asks
// made while one runs are folded into the next). A passive checkpoint waits
// for no reader or writer; what it cannot fold yet is folded by the next.
// It changes no data and no setting of the file: whatever was committed is
// in the log until folded, so a program killed at any point loses nothing.
// Once it has folded the whole log it begins the log again itself, with a
// commit that rewrites a value unchanged: the commit that begins the log
// syncs it, and would otherwise be the writer's next. That commit cuts the
// log file back to `logLimitBytes`, as the writer's own would.
//
// Where the file's writers take turns (SqliteWriteTurn), so does it, at the
// front, for the commit that begins the log again. And a fold that could not
// take the whole log while another writer waits for its turn (two programs
// writing back to back commit while every fold runs, and the log would grow
// without bound) folds what was added since in that turn: only those last
// pages, with no writer between the fold and the beginning again. One writer
// alone folds a log that outgrew the folds beside itself, as without turns.
class SqliteCheckpointer {
public:
    // `path`: the database file, already in write-ahead log mode;
    // `logLimitBytes`: the writer's journal_size_limit; `takesTurns`: whether
    // the file's writers take turns.
    SqliteCheckpointer(QByteArray path, qint64 logLimitBytes, bool takesTurns = false);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Asks for a fold; returns at once.
    void ask();
    // Waits for a fold under way to end and drops an ask not taken yet: the
    // writer then folds its log itself. A fold waiting for its turn is not
    // waited for: the caller may hold the turn (it folds nothing while it
    // waits).
    void settle();
    // Waits for a fold under way, then closes the connection and ends the
    // thread: to be called before the writing connection closes, which
    // then folds the whole log as the last connection to the file. A later
    // ask starts again.
    //
    // The writer calls all three in turn, never two at once (its commits
    // and its close are serialised).
    void stop();

private:
    void run();
    void fold();
    void beginLogAgain();

    // Folds what the log holds; true when it folded it whole.
    bool foldPassively();
    void setWaitingTurn(bool waiting);

    const QByteArray path_;
    const qint64 logLimitBytes_;
    const bool takesTurns_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool asked_ = false;
    bool stopping_ = false;
    bool folding_ = false;
    bool waitingTurn_ = false;
    std::thread thread_;
    // Used on the thread alone.
    sqlite3* connection_ = nullptr;
    bool unavailable_ = false;
    std::unique_ptr<SqliteWriteTurn> turn_;
};
