/*
 * Cuts text into folded words and builds prefix queries from them. A query goes through tokens,
 * and tokens through fold, so typed words are cut and folded by the same rules as any text passed
 * to tokens.
 */
#include "store/search/SearchText.h"

#include <QtCore/QTextBoundaryFinder>

namespace search_text {

constexpr int maxTerms = 5;
constexpr int minCharacters = 2;

bool isWordCharacter(char32_t scalar)
{
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

int characterCount(const QString& text)
{
    // Counts graphemes, so a letter with its combining mark is one character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

}  // namespace search_text

QString SearchText::fold(const QString& text)
{
    QString folded = text.toLower();
    // Runs after lowercasing, so this one replacement covers the capital letter too.
    folded.replace(QChar(0x0451), QChar(0x0435));
    return folded;
}

QStringList SearchText::tokens(const QString& text)
{
    const QString folded = fold(text);
    QStringList result;
    QString current;
    // Read as whole code points: a letter stored as a surrogate pair would not be classified as a
    // letter by its halves.
    for (const char32_t scalar : folded.toUcs4()) {
        if (search_text::isWordCharacter(scalar)) {
            current.append(QString::fromUcs4(&scalar, 1));
        } else if (!current.isEmpty()) {
            result.append(current);
            current.clear();
        }
    }
    // A word that ends the text has no separator after it to close it.
    if (!current.isEmpty())
        result.append(current);
    return result;
}

std::optional<QString> SearchText::query(const QString& text)
{
    QStringList kept = tokens(text);
    if (kept.size() > search_text::maxTerms)
        kept = kept.mid(0, search_text::maxTerms);
    // Counted over the joined tokens: "a b" passes with two characters, while "a" or punctuation
    // alone gives no query.
    if (search_text::characterCount(kept.join(QString())) < search_text::minCharacters)
        return std::nullopt;
    QStringList terms;
    for (QString token : kept) {
        token.replace(QLatin1Char('"'), QLatin1String("\"\""));
        terms.append(QLatin1Char('"') + token + QLatin1String("\"*"));
    }
    return terms.join(QLatin1Char(' '));
}
