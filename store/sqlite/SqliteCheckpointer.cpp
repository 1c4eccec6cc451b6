#include "store/sqlite/SqliteCheckpointer.h"

#include "store/sqlite/SqliteWriteTurn.h"

#include <sqlite3.h>

#include <pthread.h>

#include <utility>

namespace sqlite_checkpointer {

// The longest a fold waits for its turn (a writer's, as long).
constexpr std::chrono::milliseconds turnLimit{5000};

}  // namespace sqlite_checkpointer

SqliteCheckpointer::SqliteCheckpointer(QByteArray path, qint64 logLimitBytes, bool takesTurns)
    : path_(std::move(path)), logLimitBytes_(logLimitBytes), takesTurns_(takesTurns)
{
}

SqliteCheckpointer::~SqliteCheckpointer()
{
    stop();
}

void SqliteCheckpointer::ask()
{
    std::lock_guard lock(mutex_);
    asked_ = true;
    if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void SqliteCheckpointer::settle()
{
    std::unique_lock lock(mutex_);
    asked_ = false;
    wake_.wait(lock, [this] { return !folding_ || waitingTurn_; });
}

void SqliteCheckpointer::stop()
{
    std::thread ending;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ending = std::move(thread_);
    }
    wake_.notify_all();
    if (ending.joinable())
        ending.join();
    std::lock_guard lock(mutex_);
    asked_ = false;
    stopping_ = false;
}

void SqliteCheckpointer::run()
{
    pthread_setname_np(pthread_self(), "store.checkpoint");
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return asked_ || stopping_; });
        // The writing connection folds the whole log as it closes.
        if (stopping_)
            break;
        asked_ = false;
        folding_ = true;
        lock.unlock();
        fold();
        lock.lock();
        folding_ = false;
        wake_.notify_all();
    }
    lock.unlock();
    if (connection_)
        sqlite3_close(connection_);
    connection_ = nullptr;
    turn_.reset();
}

void SqliteCheckpointer::fold()
{
    if (unavailable_)
        return;
    if (!connection_) {
        sqlite3* opened = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
        if (sqlite3_open_v2(path_.constData(), &opened, flags, nullptr) != SQLITE_OK) {
            // The writer folds its log itself once it grows long.
            sqlite3_close(opened);
            unavailable_ = true;
            return;
        }
        // Never the one to fold the whole log and remove it: the writer is.
        sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The limit belongs to the connection that begins the log again: it
        // cuts the file back as it begins it. Without it here the file would
        // keep the size of its longest run (a burst of commits can take it
        // to the writer's own fold) for good.
        const QByteArray limit = "PRAGMA journal_size_limit = " + QByteArray::number(logLimitBytes_);
        sqlite3_exec(opened, limit.constData(), nullptr, nullptr, nullptr);
        // As the writer's: the commit that begins the log syncs its header
        // and nothing more.
        sqlite3_exec(opened, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // A connection finds the file's log at its first read, and a
        // checkpoint on one that has not read yet folds nothing.
        sqlite3_exec(opened, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        connection_ = opened;
    }
    const bool whole = foldPassively();
    // Its own open file, so that its turn is taken as another writer's is.
    if (takesTurns_ && !turn_)
        turn_ = std::make_unique<SqliteWriteTurn>(path_);
    // One writer alone folds a log that outgrew this itself, as without
    // turns; with another waiting, the rest is folded in a turn.
    if (!turn_ || (!whole && !turn_->othersWait())) {
        if (whole)
            beginLogAgain();
        return;
    }
    setWaitingTurn(true);
    const bool taken = turn_->take(sqlite_checkpointer::turnLimit, SqliteWriteTurn::Place::front);
    setWaitingTurn(false);
    if (!taken)
        return;
    // Nothing new since: nothing to fold, and no sync.
    if (foldPassively())
        beginLogAgain();
    turn_->release();
}

void SqliteCheckpointer::setWaitingTurn(bool waiting)
{
    {
        std::lock_guard lock(mutex_);
        waitingTurn_ = waiting;
    }
    wake_.notify_all();
}

bool SqliteCheckpointer::foldPassively()
{
    // Busy (another fold, a reader of old pages) or out of room: what stays
    // in the log is folded by a later ask, or by the writer itself.
    int logged = -1;
    int folded = -1;
    sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    return logged >= 0 && folded == logged;
}

// A log folded whole is begun again by the next commit, which writes its
// header and syncs it to the disk, so that no later write can overtake it:
// the one commit of a write-ahead log that waits for the disk. It is made
// here, by a commit of its own that rewrites a value as it stands, rather
// than by the writer's next, often the window's. A writer under way (the
// file busy) begins the log itself, as it would without this.
void SqliteCheckpointer::beginLogAgain()
{
    if (sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    sqlite3_stmt* read = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(connection_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK
        && sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int64(read, 0);
    sqlite3_finalize(read);
    const QByteArray rewrite = "PRAGMA user_version = " + QByteArray::number(version);
    if (version < 0 || sqlite3_exec(connection_, rewrite.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
}
