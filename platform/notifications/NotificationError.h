#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <stdexcept>

// The notification service could not be reached or refused a request.
class NotificationError : public std::runtime_error {
public:
    explicit NotificationError(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
};
