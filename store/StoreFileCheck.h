#pragma once

#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QString>

#include <memory>

class QFileInfo;
class SqliteTransaction;

// Whether this build may open a database file, and the mark it leaves on the
// files it writes: SQLite's application id set to `applicationId`, and the
// user version set to the number of migrations applied.
//
// An existing file is read before anything writes to it (the switch to
// write-ahead logging alone rewrites its header), so that a file refused
// stays byte for byte as it was. Refused are:
// - another program's file: not an SQLite database, marked with another
//   application id, or holding tables with neither our mark nor our table of
//   migrations ("store_migrations");
// - a newer build's file: a user version above this build's number of
//   migrations, or a migration this build does not know.
// Files of ours written before the mark (our table of migrations and no
// application id) are admitted, and get the mark when opened for writing.
// A writable file is read through the connection it is then used through
// (SQLite reads its schema once): one that a killed writer left
// half-written (a hot rollback journal, a write-ahead log to recover) is
// first put back to its last committed state by that read, as by any
// connection that may write.
class StoreFileCheck {
public:
    static constexpr int applicationId = 0x7A617A6F;

    // The connection to the file at `path`, opened for writing. A missing
    // file is created. Throws LocalStore::Error foreignFile or newerFile,
    // damagedFile for a file that is no database at all,
    // readOnly for a file that may not be written (its permissions say so,
    // to the superuser too), SqliteError when the file cannot be opened.
    static std::unique_ptr<SqliteDatabase> open(const QString& path);

    // Inside a write transaction: marks the database as ours with `version`
    // migrations applied.
    static void mark(SqliteTransaction& tx, int version);
    // Whether the database carries our mark with at least `version`.
    static bool isMarked(SqliteTransaction& tx, int version);

private:
    // What the file is to this build: another program's, a newer build's,
    // or one this build opens (its missing migrations run as it opens).
    enum class Standing { foreign, newer, fit };
    static Standing standing(SqliteTransaction& tx);
    // Throws for a file that may not be opened.
    static void refuseUnfit(Standing found, const QString& path);
    static bool isReadOnlyFile(const QFileInfo& info);
};
