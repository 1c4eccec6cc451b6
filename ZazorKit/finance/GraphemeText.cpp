/*
 * Splits text into user-perceived characters and keeps the original and the lowered form of each
 * side by side, indexed by character. The two factories put the text in NFC and pass its clusters
 * through eachCluster to append, which extends the parallel arrays together. Matching then runs on
 * the lowered string and uses the bounds arrays to turn UTF-16 offsets into character positions.
 * Text made of simple units skips ICU, and where ICU reports a failure the helpers fall back to
 * the text as given or to a plainer method.
 */
#include "ZazorKit/finance/GraphemeText.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

namespace finance_text {

// A unit that is a character of its own whatever stands next to it, and
// that NFC leaves as it is: Latin below the combining marks, Cyrillic
// letters, dashes, quotes and the currency signs. A text of such units
// alone needs no segmentation.
bool standsAlone(char16_t u)
{
    // The gap from 0x0483 to 0x0489 leaves out the combining Cyrillic marks, which join the letter
    // before them.
    return u < 0x0300 || (u >= 0x0400 && u <= 0x0482) || (u >= 0x048A && u <= 0x052F)
           || (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205E) || (u >= 0x20A0 && u <= 0x20C0);
}

bool allStandAlone(QStringView text)
{
    for (const QChar c : text) {
        if (!standsAlone(c.unicode()))
            return false;
    }
    return true;
}

// The result borrows the caller's buffer instead of copying it, so the text must outlive it
// unchanged. The false argument says the buffer need not end in a zero.
icu::UnicodeString alias(QStringView text)
{
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// A failure of ICU gives the text back as it came, so callers need no error path.
QString nfc(const QString& text)
{
    if (allStandAlone(text))
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString source = alias(text);
    if (normalizer->isNormalized(source, status) || U_FAILURE(status))
        return text;
    status = U_ZERO_ERROR;
    const icu::UnicodeString result = normalizer->normalize(source, status);
    return U_FAILURE(status) ? text : fromIcu(result);
}

// Calls `visit` with each extended grapheme cluster of the text.
template <class Visit>
void eachCluster(const QString& text, Visit&& visit)
{
    // Here each unit is a cluster by itself. The views handed to visit point into text and must
    // not be kept longer than it lives.
    if (allStandAlone(text)) {
        for (qsizetype i = 0; i < text.size(); ++i)
            visit(QStringView(text).mid(i, 1));
        return;
    }
    // One iterator per thread: ICU's iterators are not shared between threads.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    // If the iterator could not be made, this thread goes on with single UTF-16 units as
    // characters; creation is not tried again.
    if (!iterator) {
        for (qsizetype i = 0; i < text.size(); ++i)
            visit(QStringView(text).mid(i, 1));
        return;
    }
    const icu::UnicodeString source = alias(text);
    iterator->setText(source);
    for (int32_t start = iterator->first(), end = iterator->next(); end != icu::BreakIterator::DONE;
         start = end, end = iterator->next())
        visit(QStringView(text).mid(start, end - start));
}

// A surrogate without its partner is returned as its own value, and an empty cluster as 0.
char32_t firstScalar(QStringView cluster)
{
    if (cluster.size() >= 2 && cluster[0].isHighSurrogate() && cluster[1].isLowSurrogate())
        return QChar::surrogateToUcs4(cluster[0], cluster[1]);
    return cluster.isEmpty() ? 0 : cluster[0].unicode();
}

bool whiteSpace(QStringView cluster)
{
    return u_isUWhiteSpace(static_cast<UChar32>(firstScalar(cluster)));
}

// The first character of the full lower-case form, "ё" as "е".
QString lowered(QStringView cluster)
{
    // Zero marks a cluster of several units, which must take the full mapping below.
    const char16_t single = cluster.size() == 1 ? cluster[0].unicode() : 0;
    QString result;
    if (single != 0 && single < 0x80) {
        result = QChar(single >= u'A' && single <= u'Z' ? char16_t(single + 32) : single);
    } else if (single != 0 && single != 0x0130 && !QChar::isSurrogate(single)) {
        // One unit: the full mapping is the simple one, but for "İ".
        result = QChar(static_cast<char16_t>(u_tolower(single)));
    } else {
        UChar buffer[32];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strToLower(buffer, 32, reinterpret_cast<const UChar*>(cluster.utf16()),
                                            static_cast<int32_t>(cluster.size()), "", &status);
        // A lowered form longer than the buffer is reported as a failure, and the cluster then
        // stays unlowered. An empty form is refused too, since it would give the character no
        // width in m_lowBounds.
        if (U_FAILURE(status) || length == 0) {
            result = cluster.toString();
        } else {
            // Lowering can make a composition possible that the capital lacked: J with U+030C has
            // no single code point, but its lower-case form composes to U+01F0. Hence NFC again
            // before the first cluster is taken.
            const QString whole = nfc(QString(reinterpret_cast<const QChar*>(buffer), length));
            eachCluster(whole, [&](QStringView first) {
                if (result.isEmpty())
                    result = first.toString();
            });
        }
    }
    // Comparing the composed letter is enough, because the factories pass NFC text, where "е"
    // followed by U+0308 has already become "ё".
    if (result == u"\u0451")
        result = QStringLiteral("\u0435");
    return result;
}

// Replaces unit for unit, so the length stays the same. "\r\n" becomes two line feeds, which
// normalized then folds into one break.
QString replacedForNotifications(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0x00A0:
        case 0x202F:
        case 0x2009:
        case 0x2007:
            c = u' ';
            break;
        case 0x2212:
        case 0x2013:
            c = u'-';
            break;
        case u'\r':
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return out;
}

}  // namespace finance_text

// Positions and sizes refer to the NFC text, which can be shorter than the argument.
GraphemeText GraphemeText::plain(const QString& text)
{
    GraphemeText result;
    finance_text::eachCluster(finance_text::nfc(text), [&](QStringView cluster) { result.append(cluster); });
    return result;
}

// Separators are owed rather than written, and paid only when the next visible character arrives,
// so none can lead, trail or repeat. "  A  b \r\n\r\n c" becomes "A b\nc".
GraphemeText GraphemeText::normalized(const QString& text)
{
    GraphemeText result;
    bool lineHasWords = false;
    bool spaceOwed = false;
    bool lineOwed = false;
    const QString source = finance_text::nfc(finance_text::replacedForNotifications(text));
    finance_text::eachCluster(source, [&](QStringView cluster) {
        // Tested before white space, because a line feed is white space too and would otherwise
        // turn into a space.
        if (cluster == u"\n") {
            if (lineHasWords)
                lineOwed = true;
            lineHasWords = false;
            spaceOwed = false;
            return;
        }
        if (finance_text::whiteSpace(cluster)) {
            // At the start of a line nothing is owed, which drops the indentation.
            spaceOwed = lineHasWords;
            return;
        }
        // A break outranks a space: one owed separator is written, not both.
        if (lineOwed) {
            result.append(u"\n");
            lineOwed = false;
        } else if (spaceOwed) {
            result.append(u" ");
        }
        spaceOwed = false;
        lineHasWords = true;
        result.append(cluster);
    });
    return result;
}

// Table words go through the same lowering as the text, so "Счёт" becomes "счет" with length 4 and
// matches either spelling.
GraphemeText::Word GraphemeText::word(const QString& text)
{
    const GraphemeText split = plain(text);
    return {split.m_lowered, split.size()};
}

QString GraphemeText::spacesTrimmed(QStringView text)
{
    // Testing single units is enough, since the space separators all lie in the basic plane.
    auto edge = [](QChar c) { return c == u'\t' || u_charType(c.unicode()) == U_SPACE_SEPARATOR; };
    while (!text.isEmpty() && edge(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && edge(text.back()))
        text.chop(1);
    return text.toString();
}

QString GraphemeText::lowerCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out(text.size(), Qt::Uninitialized);
    // The lowered text can be longer than the source: "İ" is one unit and becomes two. The first
    // pass then overflows but reports the length needed, and the second pass runs with that size.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strToLower(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                            reinterpret_cast<const UChar*>(text.utf16()),
                                            static_cast<int32_t>(text.size()), "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(length);
            continue;
        }
        if (U_FAILURE(status))
            return text.toLower();
        out.resize(length);
        return out;
    }
    return text.toLower();
}

// Counts clusters of the text as given, without NFC, so the result is an exact prefix of it. A
// shorter text comes back whole.
QString GraphemeText::firstCharacters(const QString& text, qsizetype count)
{
    qsizetype taken = 0;
    qsizetype units = 0;
    finance_text::eachCluster(text, [&](QStringView cluster) {
        if (taken < count) {
            ++taken;
            units += cluster.size();
        }
    });
    return text.left(units);
}

QString GraphemeText::clipped(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype units = 0;
    // Once a cluster does not fit, later ones are refused even if they are smaller; otherwise the
    // sum would no longer describe a prefix. With limit 3 and clusters of 2, 2 and 1 units, the
    // result has 2.
    bool full = false;
    finance_text::eachCluster(text, [&](QStringView cluster) {
        if (!full && units + cluster.size() <= limit)
            units += cluster.size();
        else
            full = true;
    });
    return text.left(units);
}

// Each call adds one entry to every list, and both bounds lists start with 0, so they hold one
// entry more than there are characters. The lowered form needs bounds of its own because its
// length can differ.
void GraphemeText::append(QStringView cluster)
{
    m_chars += cluster;
    m_bounds.append(m_chars.size());
    m_lowered += finance_text::lowered(cluster);
    m_lowBounds.append(m_lowered.size());
    // 0xFFFF is a noncharacter, so a cluster of several units cannot pass for a digit or a table
    // character.
    m_units.append(cluster.size() == 1 ? cluster[0] : QChar(0xFFFF));
    m_letters.append(u_hasBinaryProperty(static_cast<UChar32>(finance_text::firstScalar(cluster)), UCHAR_ALPHABETIC));
}

// Needs 0 <= i < size(). The view points into m_chars and ends with this object.
QStringView GraphemeText::at(qsizetype i) const
{
    return QStringView(m_chars).mid(m_bounds[i], m_bounds[i + 1] - m_bounds[i]);
}

QString GraphemeText::slice(qsizetype from, qsizetype to) const
{
    return m_chars.mid(m_bounds[from], m_bounds[to] - m_bounds[from]);
}

bool GraphemeText::lowerMatches(qsizetype at, const Word& word) const
{
    if (at < 0 || word.length == 0 || at + word.length > size())
        return false;
    const qsizetype begin = m_lowBounds[at];
    // Compares the unit length first, so a match has to end exactly where the last of the word's
    // characters ends.
    if (m_lowBounds[at + word.length] - begin != word.text.size())
        return false;
    return QStringView(m_lowered).mid(begin, word.text.size()) == word.text;
}

bool GraphemeText::lowerMatchesEndingAt(qsizetype last, const Word& word) const
{
    // With last 4 and length 3 the match starts at 2. A word longer than the text before it gives
    // a negative start, which lowerMatches refuses.
    return lowerMatches(last - word.length + 1, word);
}

qsizetype GraphemeText::lowerFind(const Word& word, qsizetype from) const
{
    if (word.length == 0)
        return -1;
    // Turns the character position into a unit offset. A start outside the text is clamped, and
    // from the end nothing can be found.
    qsizetype unitFrom = m_lowBounds[std::clamp<qsizetype>(from, 0, size())];
    while (true) {
        const qsizetype found = m_lowered.indexOf(word.text, unitFrom);
        if (found < 0)
            return -1;
        // The match counts only where it starts and ends at character bounds.
        const auto start = std::lower_bound(m_lowBounds.cbegin(), m_lowBounds.cend(), found);
        // The bounds rise steadily, so a binary search works, and the index of an exact hit is the
        // character position.
        if (start != m_lowBounds.cend() && *start == found) {
            const qsizetype position = start - m_lowBounds.cbegin();
            if (lowerMatches(position, word))
                return position;
        }
        // Moves on by one unit, not by the word's length, so that an overlapping occurrence is not
        // missed.
        unitFrom = found + 1;
    }
}
