#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Completes a half-typed e-mail address with common public mail domains for
// the suggestion row under the e-mail field.
class EmailSuggestions {
public:
    EmailSuggestions() = delete;

    // In the order they are suggested.
    static const QStringList& domains();

    // Up to three completed addresses; none for text with no local part,
    // more than one "@" or a space inside.
    static QStringList values(const QString& typed);
};
