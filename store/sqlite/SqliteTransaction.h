#pragma once

#include "store/sqlite/SqliteQuery.h"

#include <QtCore/QByteArray>

class SqliteDatabase;

// The open transaction handed to the body of SqliteDatabase::write() or
// read(). It lives only as long as that body runs; the body is synchronous,
// so no transaction is ever held across an asynchronous wait.
class SqliteTransaction {
public:
    SqliteTransaction(SqliteDatabase& database, bool writable) : database_(database), writable_(writable) {}
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    bool isWritable() const { return writable_; }

    // A prepared statement of `sql` (a constant of the program) with
    // `values` bound in order.
    template <class... Values> SqliteQuery query(const char* sql, const Values&... values)
    {
        SqliteQuery result = prepare(sql);
        result.bindAll(values...);
        return result;
    }
    // Runs a statement to its end; the rows it changed.
    template <class... Values> int run(const char* sql, const Values&... values)
    {
        return query(sql, values...).run();
    }
    // Runs each statement of a text of several, none taking parameters.
    void execute(const char* sqlText);

    SqliteDatabase& database() { return database_; }

private:
    SqliteQuery prepare(const char* sql);

    SqliteDatabase& database_;
    bool writable_;
};
