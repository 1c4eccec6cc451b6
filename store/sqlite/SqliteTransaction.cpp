/*
 * Passes SQL text to the database for compiling, a single statement through prepare(), a script
 * piece by piece through compile().
 */
#include "store/sqlite/SqliteTransaction.h"

#include "store/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

SqliteQuery SqliteTransaction::prepare(const char* sql)
{
    // The array points at the caller's text without copying it, so that text must outlive the
    // array's use.
    return database_.prepare(QByteArray::fromRawData(sql, int(qstrlen(sql))));
}

void SqliteTransaction::execute(const char* sqlText)
{
    const char* rest = sqlText;
    while (rest && *rest) {
        const char* tail = nullptr;
        std::unique_ptr<SqliteStatement> statement = database_.compile(rest, &tail);
        rest = tail;
        if (!statement->handle())
            continue;  // only white space or a comment was left
        // Taken before the move: arguments are evaluated in no fixed order, and `statement` may
        // already be empty.
        SqliteStatement& reference = *statement;
        SqliteQuery(database_, reference, std::move(statement)).run();
    }
}
