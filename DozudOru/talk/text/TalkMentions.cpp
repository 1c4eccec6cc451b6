/*
 * Finds mentions in chat text and turns them into styled, linked runs or into the request left
 * once a mention is taken out. The search is done by spans: it splits the text into graphemes and,
 * at each at sign that may open a mention, tries the entries of nameTable in order through
 * matchesAt. Both attributed and addressedText build on those spans, and attributed keeps its
 * results in one process-wide cache. The link that attributed writes is read back by personId.
 */
#include "DozudOru/talk/text/TalkMentions.h"


#include "DozudOru/talk/text/TalkLruCache.h"
#include "ZazorKit/text/Graphemes.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <algorithm>

namespace talk_mentions {

using TalkMentions::Person;
using TalkMentions::Span;

// Holds everything the styled result depends on. An input of attributed that is left out here
// would let the result for one set of people or one accent be returned for another.
struct Key {
    QString text;
    QList<Person> people;
    QStringList names;
    QRgb accent;

    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    // The calls are qualified because this overload's own name hides Qt's for plain integers such
    // as the size and the accent.
    seed = ::qHash(key.text, seed);
    seed = ::qHash(key.people.size(), seed);
    for (const Person& person : key.people)
        seed = ::qHashMulti(seed, 2, person.id, person.name);
    seed = ::qHash(key.names, seed);
    return ::qHash(key.accent, seed);
}

TalkLruCache<Key, TalkStyledText>& cache()
{
    static TalkLruCache<Key, TalkStyledText> instance(128, 256000);
    return instance;
}

char32_t firstCodePoint(const QString& grapheme)
{
    const QList<uint> points = grapheme.toUcs4();
    return points.isEmpty() ? 0 : char32_t(points.first());
}

bool isWhiteSpace(const QString& grapheme)
{
    // Only the first code point is looked at, so a CR LF pair held as one grapheme counts as white
    // space.
    return QChar::isSpace(firstCodePoint(grapheme));
}

bool opensMention(const QString& grapheme)
{
    static const QStringList openers = {
        QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("("), QStringLiteral("["),
        QStringLiteral("{"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("\u00AB")};
    // The second test adds white space the list does not name, such as a no-break space.
    return openers.contains(grapheme) || isWhiteSpace(grapheme);
}

bool isMark(char32_t point)
{
    const QChar::Category category = QChar::category(point);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Whether a character right after a name makes it part of a longer word.
bool continuesName(const QString& grapheme)
{
    const char32_t first = firstCodePoint(grapheme);
    if (QChar::isLetter(first) || QChar::isNumber(first) || first == U'#' || first == U'_')
        return true;
    // A grapheme made of marks alone, with no base character, still belongs to the word before it.
    const QList<uint> points = grapheme.toUcs4();
    return std::all_of(points.begin(), points.end(), [](uint point) { return isMark(char32_t(point)); });
}

struct Name {
    QStringList characters;
    std::optional<QString> personId;
};

// Names longest first: people (a later equal name wins), then the words for
// everyone and the given names where no person holds them.
QList<Name> nameTable(const QList<Person>& people, const QStringList& names)
{
    QHash<QString, std::optional<QString>> table;
    for (const Person& person : people)
        table.insert(person.name.toLower(), person.id);
    for (const QStringList& extra : {TalkMentions::everyoneWords(), names}) {
        for (const QString& name : extra) {
            // The extra words fill only free entries, so a person called "All" keeps the id and
            // the link.
            if (!table.contains(name.toLower()))
                table.insert(name.toLower(), std::nullopt);
        }
    }
    QList<Name> ordered;
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        Name name{{}, entry.value()};
        for (const QString& character : Graphemes::split(entry.key()))
            name.characters.append(character.toLower());
        // A name without characters would match right after an at sign followed by a space, so it
        // gets no entry.
        if (!name.characters.isEmpty())
            ordered.append(name);
    }
    // The first match wins in spans, so length decides: with "Ann" and "Ann Lee" known, "@Ann Lee"
    // becomes one mention of Ann Lee, not Ann followed by plain text.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Name& a, const Name& b) { return a.characters.size() > b.characters.size(); });
    return ordered;
}

// Compares the name with the graphemes from `after` on, then looks at the one behind it. For "Ann"
// in "@Anna", after is 1 and end is 4, where "a" continues the word, so the match fails; in "@Ann,
// hi" the comma at 4 lets it pass.
bool matchesAt(const Name& name, const QStringList& lowered, qsizetype after)
{
    const qsizetype end = after + name.characters.size();
    if (end > lowered.size())
        return false;
    for (qsizetype i = 0; i < name.characters.size(); ++i) {
        if (lowered[after + i] != name.characters[i])
            return false;
    }
    return end == lowered.size() || !continuesName(lowered[end]);
}

QString joinRange(const QStringList& characters, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += characters[i];
    return text;
}

}  // namespace talk_mentions

namespace TalkMentions {

using namespace talk_mentions;

const QStringList& everyoneWords()
{
    static const QStringList words = {QStringLiteral("все"), QStringLiteral("all"), QStringLiteral("барлығы")};
    return words;
}

QList<Span> spans(const QString& text, const QList<Person>& people, const QStringList& names)
{
    // Without an at sign the name table is not built, and even an empty text gives one span.
    if (!text.contains(QLatin1Char('@')))
        return {Span{text, false, std::nullopt}};
    const QList<Name> table = nameTable(people, names);
    const QStringList characters = Graphemes::split(text);
    // One entry per grapheme, so an index means the same place in both lists even where lowering
    // changes a string's length.
    QStringList lowered;
    for (const QString& character : characters)
        lowered.append(character.toLower());

    QList<Span> result;
    qsizetype cursor = 0;
    qsizetype position = 0;
    while (position < characters.size()) {
        const bool atSign = characters[position] == QLatin1String("@");
        // An at sign at the very start needs nothing before it. In "a@all" the "a" opens nothing,
        // so the text stays plain.
        if (!atSign || (position > 0 && !opensMention(characters[position - 1]))) {
            ++position;
            continue;
        }
        const auto name = std::find_if(table.begin(), table.end(),
                                       [&](const Name& entry) { return matchesAt(entry, lowered, position + 1); });
        if (name == table.end()) {
            ++position;
            continue;
        }
        if (cursor < position)
            result.append(Span{joinRange(characters, cursor, position), false, std::nullopt});
        const qsizetype end = position + 1 + name->characters.size();
        result.append(Span{joinRange(characters, position, end), true, name->personId});
        // The cursor moves only here, so at signs that matched no name stay inside the next plain
        // span.
        cursor = position = end;
    }
    if (cursor < characters.size())
        result.append(Span{joinRange(characters, cursor, characters.size()), false, std::nullopt});
    return result;
}

TalkStyledText attributed(const QString& text, const QList<Person>& people, const QStringList& names,
                          const QColor& accent)
{
    const Key key{text, people, names, accent.rgba()};
    if (std::shared_ptr<const TalkStyledText> hit = cache().find(key))
        return *hit;
    auto styled = std::make_shared<TalkStyledText>();
    for (const Span& span : spans(text, people, names)) {
        if (!span.mention) {
            styled->append(span.text);
            continue;
        }
        QString link;
        // An id that makes no valid address leaves the link empty; the mention is still bold and
        // coloured.
        if (span.personId && QUrl(scheme + QLatin1Char(':') + *span.personId).isValid())
            link = scheme + QLatin1Char(':') + *span.personId;
        styled->append(span.text, true, accent, link);
    }
    cache().insert(key, styled, text.size());
    return *styled;
}

// With names holding "Bot", "@Bot, call Ann" gives "call Ann", while "Ask @Bot now" gives "Ask Bot
// now".
std::optional<QString> addressedText(const QString& text, const QStringList& names)
{
    QStringList wanted;
    for (const QString& name : names)
        wanted.append(name.toLower());
    // No people are passed, so a person's longer name cannot take the match from one of `names`.
    const QList<Span> found = spans(text, {}, names);
    // The words for everyone are mentions as well, but they count here only if `names` holds them;
    // otherwise they stay in the request with their at sign.
    const auto addresses = [&](const Span& span) { return span.mention && wanted.contains(span.text.mid(1).toLower()); };
    if (std::none_of(found.begin(), found.end(), addresses))
        return std::nullopt;

    // A mention that opens the text, blanks aside, is dropped whole; a later one loses just its at
    // sign.
    const auto firstFilled = std::find_if(found.begin(), found.end(),
                                          [](const Span& span) { return !span.text.trimmed().isEmpty(); });
    QString request;
    for (auto span = found.begin(); span != found.end(); ++span) {
        if (!addresses(*span))
            request += span->text;
        else if (span != firstFilled)
            request += span->text.mid(1);
    }
    static const QRegularExpression leading(QStringLiteral("^[\\s,.:;!\u2014-]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression gaps(QStringLiteral("[ \\t]{2,}"));
    // Dropping the opening mention can leave its comma, colon or dash in front, which goes here.
    request.remove(leading);
    request.replace(gaps, QStringLiteral(" "));
    return request.trimmed();
}

std::optional<QString> personId(const QString& link)
{
    const QString prefix = scheme + QLatin1Char(':');
    if (!link.startsWith(prefix))
        return std::nullopt;
    return link.mid(prefix.size());
}

}  // namespace TalkMentions
