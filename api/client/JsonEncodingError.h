#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

// A value the shared JSON writer cannot write: a number that is not finite,
// which JSON has no form for. Thrown while a body is built, so a request
// carrying it is never sent.
class JsonEncodingError : public std::exception {
public:
    explicit JsonEncodingError(QString description);

    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    QByteArray what_;
};
