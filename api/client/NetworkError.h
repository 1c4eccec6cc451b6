#pragma once

#include "api/client/ZazorClient.h"

#include "platform/network/NetworkFailure.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

// The exchange failed below HTTP: no connection, a time-out (60 seconds
// without any data), a refused redirect, a cancellation.
class ZazorClient::NetworkError : public std::exception {
public:
    NetworkError(NetworkFailure code, QString message);

    NetworkFailure code() const { return code_; }
    const QString& message() const { return message_; }
    bool isTimeout() const { return code_ == NetworkFailure::timeout; }

    const char* what() const noexcept override { return what_.constData(); }

private:
    NetworkFailure code_;
    QString message_;
    QByteArray what_;
};
