/*
 * Holds a statement handle until destruction; a null one, as a lone comment compiles to, is
 * harmless to sqlite3_finalize.
 */
#include "store/sqlite/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3_stmt* handle, QByteArray sql, QSet<QString> writes)
    : handle_(handle), sql_(std::move(sql)), writes_(std::move(writes))
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(handle_);
}
