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

}  // namespace store_file_check

std::unique_ptr<SqliteDatabase> StoreFileCheck::open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::make_unique<SqliteDatabase>(path);
    // The store keeps its one writer on the file: one it may not write is
    // refused (untouched) rather than shown without saving anything.
    if (isReadOnlyFile(info))
        throw LocalStore::Error(LocalStore::Error::Kind::readOnly, path);
    if (info.size() == 0)
        return std::make_unique<SqliteDatabase>(path);
    try {
        return std::make_unique<SqliteDatabase>(path, [&path](SqliteTransaction& tx) { refuseUnfit(standing(tx), path); });
    } catch (const SqliteError& error) {
        // Not a database at all: SQLite cannot tell whose bytes those are,
        // and a store file whose header was overwritten reads just so, so
        // it is told as damaged. Only a database whose marks or tables are
        // another's is told as another program's (refuseUnfit).
        if (error.code() != SQLITE_NOTADB)
            throw;
        throw LocalStore::Error(LocalStore::Error::Kind::damagedFile, path);
    }
}

void StoreFileCheck::refuseUnfit(Standing found, const QString& path)
{
    switch (found) {
    case Standing::foreign:
        throw LocalStore::Error(LocalStore::Error::Kind::foreignFile, path);
    case Standing::newer:
        throw LocalStore::Error(LocalStore::Error::Kind::newerFile, path);
    case Standing::fit:
        break;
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
    return Standing::fit;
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

// access() answers for this user, and the superuser may write anything: a
// file whose permissions let nobody write it is read-only for everyone.
bool StoreFileCheck::isReadOnlyFile(const QFileInfo& info)
{
    const QFile::Permissions writers = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & writers);
}
