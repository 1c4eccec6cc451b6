#pragma once

#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QString>

class QFileInfo;
class SqliteTransaction;

// Whether this build may open a database file, and the mark it leaves on the
// files it writes: SQLite's application id set to `applicationId`, and the
// user version set to the number of migrations applied.
//
// An existing file is looked at through a read-only connection before
// anything writes to it (the switch to write-ahead logging alone rewrites its
// header), so that a file refused stays byte for byte as it was (reading one
// already in write-ahead log mode, SQLite makes its "-wal" and "-shm" files
// beside it when they are missing). Refused are:
// - another program's file: not an SQLite database, marked with another
//   application id, or holding tables with neither our mark nor our table of
//   migrations ("store_migrations");
// - a newer build's file: a user version above this build's number of
//   migrations, or a migration this build does not know.
// Files of ours written before the mark (our table of migrations and no
// application id) are admitted, and get the mark when opened for writing.
// A writable file that a killed writer left half-written (a hot rollback
// journal, a write-ahead log to recover) is first put back to its last
// committed state, as any SQLite connection that may write would; a
// read-only connection cannot, and would refuse the file for good.
class StoreFileCheck {
public:
    static constexpr int applicationId = 0x7A617A6F;

    // How the file at `path` is to be opened: read-only when it may not be
    // written (its permissions say so, to the superuser too). A missing file
    // is to be created. Throws LocalStore::Error foreignFile or newerFile,
    // readOnly for a read-only file that still needs migrations, SqliteError
    // when the file cannot be read.
    static SqliteDatabase::Access admit(const QString& path);

    // Whether the file at `path` is ours with every migration of this build
    // applied, read through a read-only connection; false when it cannot be
    // read.
    static bool isCurrent(const QString& path);

    // Inside a write transaction: marks the database as ours with `version`
    // migrations applied.
    static void mark(SqliteTransaction& tx, int version);
    // Whether the database carries our mark with at least `version`.
    static bool isMarked(SqliteTransaction& tx, int version);

private:
    enum class Standing { foreign, newer, behind, current };
    // What the file is to this build, read through a read-only connection.
    static Standing inspect(const QString& path);
    static Standing standing(SqliteTransaction& tx);
    // How long the recovery waits for another connection's lock.
    static constexpr int recoveryWaitMs = 5000;
    static void recover(const QString& path);
    static bool isReadOnlyFile(const QFileInfo& info);
};
