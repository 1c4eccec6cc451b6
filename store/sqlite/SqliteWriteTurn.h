#pragma once

#include <QtCore/QByteArray>

#include <chrono>

// Turns at writing one database file, taken by every store connection that
// writes it, in this process and in others, around each write transaction.
//
// SQLite's write lock keeps no queue: a connection that finds it taken tries
// again after a pause, and a program committing back to back takes it again
// within each pause, so that a write beside it could miss the lock hundreds
// of times. A turn is a lock on a byte of a small file beside the database
// ("<file>-lock", this user's alone), which waiters wait for in the kernel
// and get as it is let go. A writer that lets it go and wants it again queues
// behind the one already waiting: before the turn it passes a gate (a second
// byte) that the waiter holds while it waits, so two programs writing back
// to back take turns.
//
// The locks are the open file's own (not the process's), so two connections
// of one process take turns as two programs do, and the kernel lets them go
// when the file closes or the process ends. A turn only orders the writes:
// one not had in time (another program stopped while holding it) or a lock
// file that cannot be made leaves the write to SQLite's lock alone, as
// without turns. The turn is taken before the transaction's first lock and
// let go after its last, and nothing waits for it while holding one of
// SQLite's locks, so it cannot deadlock with them.
class SqliteWriteTurn {
public:
    // `databasePath`: the database file; the lock file is made beside it.
    explicit SqliteWriteTurn(const QByteArray& databasePath);
    ~SqliteWriteTurn();
    SqliteWriteTurn(const SqliteWriteTurn&) = delete;
    SqliteWriteTurn& operator=(const SqliteWriteTurn&) = delete;

    static constexpr const char* fileSuffix = "-lock";

    // Whether the lock file could be opened (else every take answers false).
    bool isAvailable() const { return file_ >= 0; }
    // Who a turn is had after: after the writers already waiting (a writer's
    // turn), or at the front, after the one writer already waiting for the
    // turn itself, writers coming later waiting for it (a fold's, taken
    // seldom: at the gate among writers that come back to it at once, it
    // would wait for many of their turns).
    enum class Place { behindWaiters, front };
    // Waits in the queue for the turn, up to `limit`; false when it did not
    // come by then (nothing is held).
    bool take(std::chrono::milliseconds limit, Place place = Place::behindWaiters);
    // Whether another writer waits for a turn now (at the gate or the
    // front).
    bool othersWait() const;
    // Lets the turn taken go; nothing when none is held.
    void release();

private:
    int file_ = -1;
    bool held_ = false;
};
