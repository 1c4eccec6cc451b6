#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>

struct sqlite3_stmt;

// One prepared statement of a connection, finalised with the object. The
// tables it writes are learnt while it is prepared (SQLite's authorizer
// reports every insert, update and delete target, a DELETE without WHERE and
// INSERT OR REPLACE included), so that a commit can name what it changed.
class SqliteStatement {
public:
    SqliteStatement(sqlite3_stmt* handle, QByteArray sql, QSet<QString> writes);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* handle() const { return handle_; }
    const QByteArray& sql() const { return sql_; }
    const QSet<QString>& writes() const { return writes_; }

    // A cached statement is lent to one query at a time.
    bool leased = false;

private:
    sqlite3_stmt* handle_;
    QByteArray sql_;
    QSet<QString> writes_;
};
