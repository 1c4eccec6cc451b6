/*
 * Converts notes between their stored marked-up text and a QTextDocument, and toggles list markers
 * in a document. Reading turns styled runs into character formats; writing walks the blocks and
 * derives the marks back from those formats, so formatOf and styleOf have to agree on how each
 * style is represented. List markers are handled line by line with the patterns below. toggleList
 * edits a clone and leaves the document it was given untouched.
 */
#include "DozudOru/items/ItemNoteFormatting.h"

#include "ZazorKit/tasks/ItemText.h"
#include "design-system/TypeScale.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QFontDatabase>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>

#include <optional>

namespace item_note_formatting {

const QString bullet = QStringLiteral("\u2022 ");

// No colour of its own: the text takes the colour of whatever shows it, in
// the appearance on screen.
QTextCharFormat baseFormat()
{
    QTextCharFormat format;
    format.setFont(TypeScale::font(TypeScale::Style::body));
    return format;
}

QTextCharFormat formatOf(const StyledText::Run& run)
{
    QTextCharFormat format = baseFormat();
    if (run.styles & StyledText::Code) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFont base = format.font();
        // A QFont has its size in pixels or in points, and the unused one reads -1, so whichever
        // is set is carried over to keep code as large as the text around it.
        if (base.pixelSize() > 0)
            mono.setPixelSize(base.pixelSize());
        else if (base.pointSizeF() > 0)
            mono.setPointSizeF(base.pointSizeF());
        // setFont overwrites the font properties of the format, so fixed pitch, weight and italics
        // have to be set after it.
        format.setFont(mono);
        // This flag is what styleOf later reads to recognise code; the font family is not looked
        // at.
        format.setFontFixedPitch(true);
    }
    if (run.styles & StyledText::Strong)
        format.setFontWeight(QFont::Bold);
    if (run.styles & StyledText::Emphasis)
        format.setFontItalic(true);
    if (run.link) {
        format.setAnchor(true);
        format.setAnchorHref(run.link->toString(QUrl::FullyEncoded));
    }
    return format;
}

// Markdown's special characters in plain text get a backslash.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The backslash is escaped too, so one typed by the user stays text: a*b is written as
        // a\*b, and a\b as a\\b.
        if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('`') || c == QLatin1Char('[')
            || c == QLatin1Char(']') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The character style of a run, as the stored form can say it.
struct Style {
    bool bold = false;
    bool italic = false;
    bool code = false;
    std::optional<QUrl> link;
    bool operator==(const Style&) const = default;
};

// A link is kept only when it is a web link the note would show as one.
std::optional<QUrl> webLink(const QTextCharFormat& format)
{
    // Refusing a link drops only the address; markup still writes the text with its other styles.
    if (!format.isAnchor() || format.anchorHref().isEmpty())
        return std::nullopt;
    const QUrl url(format.anchorHref());
    if (!url.isValid() || !ItemText::isSafeWebLink(url))
        return std::nullopt;
    return url;
}

Style styleOf(const QTextCharFormat& format)
{
    // Only weights from Bold upwards count as bold, so a semibold run is stored without marks.
    return Style{format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontFixedPitch(), webLink(format)};
}

// Gives the length that a code fence must exceed: for a``b`c the answer is 2.
int longestBacktickRun(const QString& text)
{
    int longest = 0;
    int run = 0;
    for (const QChar c : text) {
        run = c == QLatin1Char('`') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// One segment in the stored form; spaces around it stay outside the marks.
QString markup(const QString& whole, const Style& style)
{
    qsizetype first = 0;
    while (first < whole.size() && whole.at(first).isSpace())
        ++first;
    // Empty or blank text gets no marks. It also guarantees a character that is not a space, which
    // stops the backward loop below.
    if (first == whole.size())
        return whole;
    qsizetype last = whole.size();
    while (whole.at(last - 1).isSpace())
        --last;
    const QString core = whole.mid(first, last - first);
    QString text;
    if (style.code) {
        // A fence one backtick longer than any run inside cannot be closed early: a`b is fenced
        // with two.
        const QString fence(longestBacktickRun(core) + 1, QLatin1Char('`'));
        // A backtick at either edge would merge with the fence, so a space is put on both sides.
        const bool padded = core.startsWith(QLatin1Char('`')) || core.endsWith(QLatin1Char('`'));
        const QString inner = padded ? QLatin1Char(' ') + core + QLatin1Char(' ') : core;
        text = fence + inner + fence;
    } else {
        text = escaped(core);
    }
    // The marks are wrapped from the inside out: code fence, italics, bold, link. Inside a fence,
    // asterisks would be read as literal text. Bold italic hi becomes ***hi***, and " hi " in bold
    // becomes " **hi** ".
    if (style.italic)
        text = QLatin1Char('*') + text + QLatin1Char('*');
    if (style.bold)
        text = QStringLiteral("**") + text + QStringLiteral("**");
    if (style.link) {
        QString address = style.link->toString(QUrl::FullyEncoded);
        // A closing parenthesis in the address would end the link early, so a(b) is written as
        // a%28b%29.
        address.replace(QLatin1Char('('), QStringLiteral("%28")).replace(QLatin1Char(')'), QStringLiteral("%29"));
        text = QLatin1Char('[') + text + QStringLiteral("](") + address + QLatin1Char(')');
    }
    return whole.left(first) + text + whole.mid(last);
}

// The body of a block from `offset` on: runs of equal style joined, each
// written with its marks; attachment characters dropped.
QString body(const QTextBlock& block, int offset)
{
    QList<std::pair<QString, Style>> segments;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // The offset counts from the start of the block and may span fragments. With offset 3 and
        // a first fragment of 2 characters, that fragment is skipped and the next one loses its
        // first character.
        const int from = std::max(0, offset - (fragment.position() - block.position()));
        if (from >= fragment.length())
            continue;
        QString text = fragment.text().mid(from);
        text.remove(QChar(QChar::ObjectReplacementCharacter));
        const Style style = styleOf(fragment.charFormat());
        // Joining neighbours of equal style avoids marks that close and reopen in the middle of a
        // word, as in **a****b**.
        if (!segments.isEmpty() && segments.last().second == style)
            segments.last().first += text;
        else
            segments.append({text, style});
    }
    QString out;
    for (const auto& [text, style] : segments)
        out += markup(text, style);
    return out;
}

// A typed list marker at the start of a line: indentation, a bullet or a
// number with "." or ")", then white space.
const QRegularExpression& typedMarker()
{
    static const QRegularExpression pattern(QStringLiteral("^[ \\t]*(?:[\u2022\u25E6\u25AA]\\s+|[0-9]+[.)]\\s+)"));
    return pattern;
}

// This pattern has no anchor, so it is meant for an already matched marker, where it leaves the
// indentation in place.
const QRegularExpression& typedBullet()
{
    static const QRegularExpression pattern(QStringLiteral("[\u2022\u25E6\u25AA]\\s+"));
    return pattern;
}

// Stricter than typedMarker: it takes only a number, a full stop and one space. A line starting
// "1) " is thus stored as a typed marker but is not a numbered line to toggleList. Group 1 holds
// the indentation.
const QRegularExpression& numberMarker()
{
    static const QRegularExpression pattern(QStringLiteral("^([ \\t]*)(\\d+)\\. "));
    return pattern;
}

const QRegularExpression& bulletMarker()
{
    static const QRegularExpression pattern(QStringLiteral("^([ \\t]*)\u2022 "));
    return pattern;
}

}  // namespace item_note_formatting

namespace ItemNoteFormatting {

std::unique_ptr<QTextDocument> attributedNote(const QString& stored)
{
    using namespace item_note_formatting;
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(TypeScale::font(TypeScale::Style::body));
    QTextCursor cursor(document.get());
    const StyledText styled = ItemText::note(stored);
    for (const StyledText::Run& run : styled.runs()) {
        const QTextCharFormat format = formatOf(run);
        // Runs do not end at line ends. Only the second and later pieces open a block, so a run's
        // first piece continues the line that the previous run left off.
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(lines.at(i), format);
        }
    }
    return document;
}

QString storedNote(const QTextDocument& document)
{
    using namespace item_note_formatting;
    if (document.isEmpty())
        return QString();
    QStringList lines;
    // The native list of the line before, and the number it gave that line.
    const QTextList* list = nullptr;
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A marker typed as text wins over a native list on the same block, so a line never gets
        // two prefixes.
        const QRegularExpressionMatch marker = typedMarker().match(block.text());
        QString prefix;
        int offset = 0;
        if (marker.hasMatch()) {
            prefix = marker.captured(0);
            prefix.replace(typedBullet(), QStringLiteral("- "));
            // Measured on the original text, because the replacement can change the length: a
            // bullet with three spaces skips 4 characters while the prefix becomes "- ".
            offset = int(marker.capturedLength(0));
            list = nullptr;
        } else if (const QTextList* native = block.textList()) {
            // Consecutive blocks of one native list count up as 1, 2, 3. A different list, a typed
            // marker or a plain line in between makes the count start at 1 again.
            number = native == list ? number + 1 : 1;
            list = native;
            const bool counted = native->format().style() == QTextListFormat::ListDecimal;
            prefix = counted ? QString::number(number) + QStringLiteral(". ") : QStringLiteral("- ");
        } else {
            list = nullptr;
        }
        lines.append(prefix + body(block, offset));
    }
    return lines.join(QLatin1Char('\n'));
}

std::pair<std::unique_ptr<QTextDocument>, Selection> toggleList(const QTextDocument& document,
                                                                const Selection& selection, bool numbered)
{
    using namespace item_note_formatting;
    std::unique_ptr<QTextDocument> result(document.clone());
    const QTextBlock first = result->findBlock(selection.start);
    // One less than the length keeps a range that ends with a line's terminator from taking in the
    // next line: for "ab" above "cd", start 0 and length 3 give position 2, still on the first
    // line. A bare caret selects its own line.
    const QTextBlock last = result->findBlock(selection.start + std::max(0, selection.length - 1));
    QList<QTextBlock> blocks;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    const QRegularExpression& wanted = numbered ? numberMarker() : bulletMarker();
    // Markers are removed only when every selected line already has the wanted kind; in a mixed
    // selection each line gets one.
    const bool allMarked = std::all_of(blocks.cbegin(), blocks.cend(),
                                       [&](const QTextBlock& block) { return wanted.match(block.text()).hasMatch(); });
    QTextCursor cursor(result.get());
    cursor.beginEditBlock();
    int number = 1;
    for (const QTextBlock& block : blocks) {
        const QString text = block.text();
        // Either kind of marker is found and replaced, so a bulleted line turns into a numbered
        // one without keeping its bullet.
        QRegularExpressionMatch marker = bulletMarker().match(text);
        if (!marker.hasMatch())
            marker = numberMarker().match(text);
        const int indent = marker.hasMatch() ? int(marker.captured(1).size())
                                             : int(text.size() - QString(text).remove(QRegularExpression("^[ \\t]*")).size());
        // The captured length includes the indentation: for two spaces, a bullet and a space it is
        // 4, less 2 gives 2. Characters 2 to 4 are then replaced and the indentation stays.
        const int markerLength = marker.hasMatch() ? int(marker.capturedLength(0)) - indent : 0;
        // The position is asked for anew for each block, since edits in earlier lines have shifted
        // the later ones.
        cursor.setPosition(block.position() + indent);
        cursor.setPosition(block.position() + indent + markerLength, QTextCursor::KeepAnchor);
        cursor.insertText(allMarked ? QString() : numbered ? QStringLiteral("%1. ").arg(number++) : bullet, baseFormat());
        QTextBlockFormat plain;
        cursor.setBlockFormat(plain);
    }
    cursor.endEditBlock();
    const QTextBlock newFirst = result->findBlock(first.position());
    // The edits stay within lines, so block numbers still hold although positions have moved.
    const QTextBlock newLast = blocks.isEmpty() ? newFirst : result->findBlockByNumber(last.blockNumber());
    const int start = newFirst.position();
    // The range takes in the last line's terminator when it has one.
    const int end = newLast.position() + newLast.length() - (newLast.next().isValid() ? 0 : 1);
    // The range covers whole lines, so passing it back toggles the same ones: for "• a" and "• b"
    // with a third line below, it is start 0 and length 8, and position 7 still lies on the second
    // line.
    return {std::move(result), Selection{start, end - start}};
}

}  // namespace ItemNoteFormatting
