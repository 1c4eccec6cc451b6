/*
 * Judges a trimmed, lower-cased text by its last character and its opening words.
 */
#include "ZazorKit/routes/SearchIntent.h"

#include <QtCore/QRegularExpression>

bool SearchIntent::isQuestion(const QString& text)
{
    // The group after the word demands white space or the end, so "how to" matches and "however"
    // does not.
    static const QRegularExpression leadingWord(
        QStringLiteral("^(что|как|почему|зачем|когда|сколько|проанализируй|дай рецепт|what|how|why|when|analyse|"
                       "analyze|қалай|неге|қанша|қашан)(\\s|$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString typed = text.trimmed().toLower();
    if (typed.endsWith(QLatin1Char('?')))
        return true;
    return leadingWord.match(typed).hasMatch();
}
