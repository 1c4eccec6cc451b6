/*
 * Drives one leased statement through binding, stepping and reading. Each step runs between the
 * database's beforeStep and afterStep, and the destructor hands over the step counters before it
 * resets the statement, so a query abandoned midway is counted too. Values are bound before the
 * first next(), and columns are read only while the last next() returned true.
 */
#include "store/sqlite/SqliteQuery.h"

#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteError.h"

#include <sqlite3.h>

SqliteQuery::SqliteQuery(SqliteDatabase& database, SqliteStatement& statement, std::unique_ptr<SqliteStatement> owned)
    : database_(&database), statement_(&statement), owned_(std::move(owned))
{
    statement_->leased = true;
}

SqliteQuery::SqliteQuery(SqliteQuery&& other) noexcept
    : database_(other.database_), statement_(other.statement_), owned_(std::move(other.owned_)), done_(other.done_)
{
    // Makes the source's destructor do nothing, so the lease is given back once, by the last
    // holder.
    other.statement_ = nullptr;
}

SqliteQuery::~SqliteQuery()
{
    if (!statement_)
        return;
    database_->countSteps(*statement_);
    sqlite3_reset(statement_->handle());
    sqlite3_clear_bindings(statement_->handle());
    statement_->leased = false;
}

void SqliteQuery::check(int result) const
{
    if (result != SQLITE_OK)
        throw SqliteError::fromConnection(database_->connection(), result);
}

void SqliteQuery::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call: `utf8` is gone by the time the
    // statement is stepped.
    check(sqlite3_bind_text64(statement_->handle(), index, utf8.constData(), sqlite3_uint64(utf8.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteQuery::bind(int index, const QByteArray& blob)
{
    // An empty QByteArray may have no data pointer; SQLite would take that
    // as NULL, so an empty blob is bound explicitly.
    if (blob.isEmpty())
        check(sqlite3_bind_zeroblob(statement_->handle(), index, 0));
    else
        check(sqlite3_bind_blob64(statement_->handle(), index, blob.constData(), sqlite3_uint64(blob.size()),
                                  SQLITE_TRANSIENT));
}

void SqliteQuery::bind(int index, const char* utf8Text)
{
    // With -1 SQLite measures up to the terminating zero; a null pointer binds NULL.
    check(sqlite3_bind_text(statement_->handle(), index, utf8Text, -1, SQLITE_TRANSIENT));
}

void SqliteQuery::bind(int index, double number)
{
    check(sqlite3_bind_double(statement_->handle(), index, number));
}

void SqliteQuery::bind(int index, std::nullopt_t)
{
    check(sqlite3_bind_null(statement_->handle(), index));
}

void SqliteQuery::bindInteger(int index, qint64 number)
{
    check(sqlite3_bind_int64(statement_->handle(), index, number));
}

bool SqliteQuery::next()
{
    // Stepping a finished statement again would restart it, running an INSERT twice, so the end,
    // or a failed step, is remembered here.
    if (done_)
        return false;
    database_->beforeStep(*statement_);
    // Read before the step: afterwards the total already includes what the step changed.
    const qint64 changesBefore = database_->totalChanges();
    const int result = sqlite3_step(statement_->handle());
    database_->afterStep(*statement_, changesBefore);
    if (result == SQLITE_ROW)
        return true;
    done_ = true;
    if (result == SQLITE_DONE)
        return false;
    throw SqliteError::fromConnection(database_->connection(), result);
}

int SqliteQuery::run()
{
    while (next()) {
    }
    // Meaningful after an INSERT, UPDATE or DELETE: another statement leaves the count of an
    // earlier one standing. Rows changed by triggers are not in it.
    return sqlite3_changes(database_->connection());
}

int SqliteQuery::columnCount() const
{
    return sqlite3_column_count(statement_->handle());
}

bool SqliteQuery::isNull(int column) const
{
    // To be asked before a getter reads the column, since a conversion there leaves the type
    // undefined.
    return sqlite3_column_type(statement_->handle(), column) == SQLITE_NULL;
}

QString SqliteQuery::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_->handle(), column));
    // Asked after the text, whose fetching may convert the value to UTF-8 and so change its
    // length. NULL gives size 0, an empty string.
    const int size = sqlite3_column_bytes(statement_->handle(), column);
    return QString::fromUtf8(data, size);
}

QByteArray SqliteQuery::blob(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_->handle(), column));
    const int size = sqlite3_column_bytes(statement_->handle(), column);
    // Copies the bytes, which SQLite keeps only until the next step or reset. NULL and a
    // zero-length blob both come back empty; isNull() tells them apart.
    return QByteArray(data, size);
}

qint64 SqliteQuery::integer(int column) const
{
    // NULL reads as 0, and text is converted: '12ab' gives 12.
    return sqlite3_column_int64(statement_->handle(), column);
}

double SqliteQuery::real(int column) const
{
    return sqlite3_column_double(statement_->handle(), column);
}
