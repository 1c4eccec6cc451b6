#pragma once

#include <exception>

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace MessageFormat {

// Why a message does not parse. The descriptions are in Russian: they are
// meant for whoever writes the texts and never reach users.
class SyntaxError : public std::exception
{
public:
    explicit SyntaxError(QString description);

    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};

} // namespace MessageFormat
