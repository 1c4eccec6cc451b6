#pragma once

#include "api/client/ZazorClient.h"

#include <QtNetwork/QNetworkReply>

#include <exception>

// The exchange failed below HTTP: no connection, a time-out (60 seconds
// without any data), a refused redirect, a cancellation.
class ZazorClient::NetworkError : public std::exception {
public:
    NetworkError(QNetworkReply::NetworkError code, QString message);

    QNetworkReply::NetworkError code() const { return code_; }
    const QString& message() const { return message_; }
    bool isTimeout() const { return code_ == QNetworkReply::TimeoutError; }

    const char* what() const noexcept override { return what_.constData(); }

private:
    QNetworkReply::NetworkError code_;
    QString message_;
    QByteArray what_;
};
