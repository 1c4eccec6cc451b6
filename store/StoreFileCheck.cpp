#include "store/StoreFileCheck.h"

#include "store/LocalStore.h"
#include "store/StoreMigrations.h"
#include "store/sqlite/SqliteError.h"

#include <QtCore/QFileInfo>

#include <sqlite3.h>

namespace store_file_check {

qint64 pragma(SqliteTransaction& tx, const char* sql)
{
    SqliteQuery query = tx.query(sql);
    return query.next() ? query.integer(0) : 0;
}

// The tables of the schema, SQLite's own left out.
QStringList tables(SqliteTransaction& tx)
{
    QStringList names;
    for (SqliteQuery rows = tx.query("SELECT name FROM sqlite_master WHERE type = 'table'"
                                     " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
         rows.next();)
        names.append(rows.text(0));
    return names;
}

// What SQLite answers a read-only connection to a file that a writer left
// half-written: a hot rollback journal to play back, or a write-ahead log
// whose index must be rebuilt. Only a connection that may write can do it.
bool needsRecovery(const SqliteError& error)
{
    return error.extendedCode() == SQLITE_READONLY_ROLLBACK || error.extendedCode() == SQLITE_READONLY_RECOVERY;
}

}  // namespace store_file_check

SqliteDatabase::Access StoreFileCheck::admit(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return SqliteDatabase::Access::readWrite;
    const bool readOnly = isReadOnlyFile(info);
    Standing found = Standing::behind;
    if (info.size() > 0) {
        try {
            found = inspect(path);
        } catch (const SqliteError& error) {
            if (readOnly || !store_file_check::needsRecovery(error))
                throw;
            recover(path);
            found = inspect(path);
        }
    }
    switch (found) {
    case Standing::foreign:
        throw LocalStore::Error(LocalStore::Error::Kind::foreignFile, path);
    case Standing::newer:
        throw LocalStore::Error(LocalStore::Error::Kind::newerFile, path);
    case Standing::behind:
        if (readOnly)
            throw LocalStore::Error(LocalStore::Error::Kind::readOnly, QStringLiteral("it needs an update: ") + path);
        return SqliteDatabase::Access::readWrite;
    case Standing::current:
        break;
    }
    return readOnly ? SqliteDatabase::Access::readOnly : SqliteDatabase::Access::readWrite;
}

bool StoreFileCheck::isCurrent(const QString& path)
{
    try {
        return inspect(path) == Standing::current;
    } catch (const SqliteError&) {
        return false;
    }
}

StoreFileCheck::Standing StoreFileCheck::inspect(const QString& path)
{
    try {
        SqliteDatabase probe(path, SqliteDatabase::Access::readOnly);
        return probe.read([](SqliteTransaction& tx) { return standing(tx); });
    } catch (const SqliteError& error) {
        if (error.code() != SQLITE_NOTADB)
            throw;
        return Standing::foreign;
    }
}

StoreFileCheck::Standing StoreFileCheck::standing(SqliteTransaction& tx)
{
    const qint64 application = store_file_check::pragma(tx, "PRAGMA application_id");
    const qint64 version = store_file_check::pragma(tx, "PRAGMA user_version");
    const QStringList tables = store_file_check::tables(tx);
    const bool hasBookkeeping = tables.contains(QStringLiteral("store_migrations"));
    if (application != applicationId) {
        if (application != 0 || version != 0)
            return Standing::foreign;
        if (!tables.isEmpty() && !hasBookkeeping)
            return Standing::foreign;
    }
    const QStringList known = StoreMigrations::identifiers();
    const QStringList recorded = hasBookkeeping ? StoreMigrations::recorded(tx) : QStringList();
    if (version > known.size())
        return Standing::newer;
    for (const QString& identifier : recorded) {
        if (!known.contains(identifier))
            return Standing::newer;
    }
    return recorded.size() == known.size() ? Standing::current : Standing::behind;
}

void StoreFileCheck::mark(SqliteTransaction& tx, int version)
{
    tx.execute(QByteArray("PRAGMA application_id = " + QByteArray::number(applicationId)).constData());
    tx.execute(QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData());
}

bool StoreFileCheck::isMarked(SqliteTransaction& tx, int version)
{
    return store_file_check::pragma(tx, "PRAGMA application_id") == applicationId &&
           store_file_check::pragma(tx, "PRAGMA user_version") >= version;
}

// A process killed in the middle of a write (the first open's switch to
// write-ahead logging is one) leaves its journal beside the file. Any
// connection that may write plays it back on its first read, which puts the
// file back as it was before that write and changes nothing else; this one
// writes nothing of its own (no checkpoint either when it closes), so the
// journal mode and the header stay.
void StoreFileCheck::recover(const QString& path)
{
    sqlite3* connection = nullptr;
    int result = sqlite3_open_v2(path.toUtf8().constData(), &connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(connection, recoveryWaitMs);
        result = sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (result == SQLITE_OK)
        result = sqlite3_exec(connection, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        SqliteError error = SqliteError::fromConnection(connection, result);
        sqlite3_close(connection);
        throw error;
    }
    sqlite3_close(connection);
}

// access() answers for this user, and the superuser may write anything: a
// file whose permissions let nobody write it is read-only for everyone.
bool StoreFileCheck::isReadOnlyFile(const QFileInfo& info)
{
    const QFile::Permissions writers = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & writers);
}
