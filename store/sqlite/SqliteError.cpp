/*
 * Turns an SQLite result code into an exception whose text is built once, in the constructor, so
 * that what() only hands out a stored pointer.
 */
#include "store/sqlite/SqliteError.h"

#include <sqlite3.h>

SqliteError::SqliteError(int code, int extendedCode, QString message)
    : code_(code), extendedCode_(extendedCode), message_(std::move(message))
{
    what_ = QStringLiteral("SQLite error %1: %2").arg(extendedCode_).arg(message_).toUtf8();
}

SqliteError SqliteError::fromConnection(sqlite3* connection, int code)
{
    if (!connection)
        return SqliteError(code, code, QString::fromUtf8(sqlite3_errstr(code)));
    // The low byte is the primary code: 2067 & 0xff gives 19, SQLITE_CONSTRAINT.
    SqliteError error(code & 0xff, sqlite3_extended_errcode(connection), QString::fromUtf8(sqlite3_errmsg(connection)));
    if (error.code_ == SQLITE_IOERR)
        error.systemError_ = sqlite3_system_errno(connection);
    return error;
}
