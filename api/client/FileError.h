#pragma once

#include "api/client/ZazorClient.h"

#include <exception>

// A file of an upload could not be opened, read, written or removed.
class ZazorClient::FileError : public std::exception {
public:
    FileError(QString path, QString message);

    const QString& path() const { return path_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString path_;
    QString message_;
    QByteArray what_;
};
