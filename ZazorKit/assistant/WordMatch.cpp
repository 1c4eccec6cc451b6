/*
 * Reduces texts to comparable word stems and measures how well two lists of stems cover each
 * other. The text is first spelled in lowercase Cyrillic, then split into graphemes, from which
 * words are gathered, filtered and cut. The stems are compared by prefix in both directions. Both
 * lists must come from WordMatch::words, or their spelling and length will not be comparable.
 */
#include "ZazorKit/assistant/WordMatch.h"

#include "ZazorKit/text/Graphemes.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <utility>

namespace word_match {

// Latin letters as Russian ears hear them typed.
const QHash<QChar, QString>& transliteration()
{
    // Keys are lower case only, so the text must be lowercased before the lookup.
    static const QHash<QChar, QString> table = [] {
        const char* const pairs[][2] = {
            {"a", "а"}, {"b", "б"}, {"c", "к"}, {"d", "д"}, {"e", "е"}, {"f", "ф"}, {"g", "г"},
            {"h", "х"}, {"i", "и"}, {"j", "й"}, {"k", "к"}, {"l", "л"}, {"m", "м"}, {"n", "н"},
            {"o", "о"}, {"p", "п"}, {"q", "к"}, {"r", "р"}, {"s", "с"}, {"t", "т"}, {"u", "у"},
            {"v", "в"}, {"w", "в"}, {"x", "кс"}, {"y", "ы"}, {"z", "з"},
        };
        QHash<QChar, QString> built;
        for (const auto& [latin, cyrillic] : pairs)
            built.insert(QChar::fromLatin1(latin[0]), QString::fromUtf8(cyrillic));
        return built;
    }();
    return table;
}

const QSet<QString>& stopWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> built;
        for (const char* word : {"дело", "дела", "задачу", "задача", "надо", "нужно", "которое", "этот", "это", "этой",
                                 "про", "для"})
            built.insert(QString::fromUtf8(word));
        return built;
    }();
    return words;
}

QString spelled(const QString& text)
{
    QString result;
    result.reserve(text.size());
    const QString lower = text.toLower().replace(QChar(0x0451), QChar(0x0435));
    // Characters without an entry, such as Cyrillic letters, digits and spaces, pass through
    // unchanged.
    for (const QChar c : lower)
        result += transliteration().value(c, QString(c));
    return result;
}

bool isWordCharacter(const QString& grapheme)
{
    // Looks at the first code point only, so a letter followed by a combining mark still counts;
    // one stored as a surrogate pair is joined first. The grapheme must not be empty.
    return grapheme.front().isLetterOrNumber() || (grapheme.front().isHighSurrogate() && grapheme.size() > 1
                                                   && QChar::isLetterOrNumber(QChar::surrogateToUcs4(grapheme[0], grapheme[1])));
}

}  // namespace word_match

QStringList WordMatch::words(const QString& text)
{
    QStringList result;
    QStringList word;
    // Ends the word being read: kept (cut to its stem) unless too short or a filler.
    const auto finish = [&] {
        // Empties `word` before the checks, so a dropped word leaves nothing behind for the next
        // one.
        const QStringList letters = std::exchange(word, {});
        const QString whole = letters.join(QString());
        // Fillers are compared whole, before the cut but after the respelling, so "delo" typed in
        // Latin is dropped as "дело".
        if (letters.size() < 3 || word_match::stopWords().contains(whole))
            return;
        // "молоко" has six characters and gives "моло", as does "молока"; "сыр" has three and
        // stays whole.
        result.append(letters.mid(0, std::max<qsizetype>(letters.size() - 2, 3)).join(QString()));
    };
    for (const QString& grapheme : Graphemes::split(word_match::spelled(text))) {
        if (word_match::isWordCharacter(grapheme))
            word.append(grapheme);
        else if (!word.isEmpty())
            finish();
    }
    if (!word.isEmpty())
        finish();
    return result;
}

WordMatch::Score WordMatch::score(const QStringList& phraseWords, const QStringList& titleWords)
{
    const auto matches = [](const QString& a, const QString& b) { return a.startsWith(b) || b.startsWith(a); };
    int matched = 0;
    for (const QString& word : phraseWords) {
        // Title words are not used up: one may match several phrase words.
        if (std::any_of(titleWords.cbegin(), titleWords.cend(), [&](const QString& t) { return matches(word, t); }))
            ++matched;
    }
    int extra = 0;
    for (const QString& word : titleWords) {
        if (std::none_of(phraseWords.cbegin(), phraseWords.cend(), [&](const QString& p) { return matches(word, p); }))
            ++extra;
    }
    // Phrase stems "моло" and "купл" against title stems "моло" and "свеж" give a share of 1/2 and
    // 1 extra, which `named` still accepts. An empty phrase gives 0 instead of a division by zero.
    return {phraseWords.isEmpty() ? 0.0 : double(matched) / double(phraseWords.size()), extra};
}
