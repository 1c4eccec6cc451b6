#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

namespace L10n {

// The value of one named placeholder of a message: a text written verbatim,
// or a whole number written in decimal, the only kind that can choose plural
// forms.
class Argument
{
public:
    enum class Kind { Text, Number };

    static Argument text(QString value);
    static Argument number(qint64 value);

    Kind kind() const { return m_kind; }
    // The payload of a text argument; empty for a number.
    const QString& textValue() const { return m_text; }
    // The payload of a number argument; 0 for a text.
    qint64 numberValue() const { return m_number; }

    bool operator==(const Argument&) const = default;

private:
    Argument(Kind kind, QString text, qint64 number);

    Kind m_kind;
    QString m_text;
    qint64 m_number;
};

// The arguments of one message, by placeholder name.
using Arguments = QHash<QString, Argument>;

} // namespace L10n
