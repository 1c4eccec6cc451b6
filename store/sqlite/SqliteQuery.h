#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

class SqliteDatabase;
class SqliteStatement;

// One use of a prepared statement inside a transaction: bind the values,
// step through the rows, read the columns. Values are only ever bound, never
// spliced into the SQL text. The statement is reset and its bindings cleared
// when the query goes, so a cached statement is clean for its next use.
//
//     SqliteQuery query = tx.query("SELECT payload FROM item WHERE spaceId = ?", spaceId);
//     while (query.next())
//         payloads.append(query.blob(0));
//
// A QString binds as text, a QByteArray as a blob, integers as INTEGER, a
// double as REAL, std::nullopt (or an empty optional) as NULL.
class SqliteQuery {
public:
    SqliteQuery(SqliteDatabase& database, SqliteStatement& statement, std::unique_ptr<SqliteStatement> owned);
    SqliteQuery(SqliteQuery&& other) noexcept;
    SqliteQuery& operator=(SqliteQuery&&) = delete;
    ~SqliteQuery();

    template <class... Values> SqliteQuery& bindAll(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    void bind(int index, const QString& text);
    void bind(int index, const QByteArray& blob);
    void bind(int index, const char* utf8Text);
    void bind(int index, double number);
    void bind(int index, std::nullopt_t);
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    void bind(int index, I number)
    {
        bindInteger(index, qint64(number));
    }
    template <class T> void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, std::nullopt);
    }

    // Steps once: true when a row is ready to be read, false at the end.
    // Throws SqliteError.
    bool next();
    // Steps to the end; the rows changed by the statement.
    int run();

    int columnCount() const;
    bool isNull(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;

private:
    void bindInteger(int index, qint64 number);
    void check(int result) const;

    SqliteDatabase* database_;
    SqliteStatement* statement_;
    std::unique_ptr<SqliteStatement> owned_;
    bool done_ = false;
};
