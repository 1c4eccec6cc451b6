#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

struct sqlite3;

// A failure reported by SQLite (or by our layer in its name): the result
// code, the extended code and SQLite's message.
class SqliteError : public std::exception {
public:
    SqliteError(int code, int extendedCode, QString message);

    // The connection's current error, with the system's error number of
    // its last failed call on a file.
    static SqliteError fromConnection(sqlite3* connection, int code);

    int code() const { return code_; }
    int extendedCode() const { return extendedCode_; }
    const QString& message() const { return message_; }
    // errno of the file call that failed (ENOSPC for a full disk), 0 when
    // none is known.
    int systemError() const { return systemError_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int code_;
    int extendedCode_;
    QString message_;
    int systemError_ = 0;
    QByteArray what_;
};
