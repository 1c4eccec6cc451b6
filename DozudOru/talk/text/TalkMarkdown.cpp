/*
 * Turns a small part of Markdown into styled text line by line: headings, rules, list items and
 * bold. parse gives lines of plain and bold spans; cached joins them into one whole text and into
 * blocks of lines, and keeps both in a shared cache that attributed reads too. plainText uses the
 * same parse but drops the styling.
 */
#include "DozudOru/talk/text/TalkMarkdown.h"

#include "DozudOru/talk/text/TalkLruCache.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace talk_markdown {

QRegularExpression pattern(const QString& text)
{
    return QRegularExpression(text, QRegularExpression::UseUnicodePropertiesOption);
}

// The space after the marks is required: "## Title" loses its first three characters, while "#tag"
// stays as typed.
const QRegularExpression& heading()
{
    static const QRegularExpression expression = pattern(QStringLiteral("^\\s{0,3}#{1,6}\\s+"));
    return expression;
}

const QRegularExpression& rule()
{
    static const QRegularExpression expression =
        pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\s*(?:-{3,}|\\*{3,}|_{3,})\\s*")));
    return expression;
}

const QRegularExpression& listItem()
{
    static const QRegularExpression expression = pattern(QStringLiteral("^(\\s*)[-*+]\\s+"));
    return expression;
}

const QRegularExpression& bold()
{
    static const QRegularExpression expression = pattern(QStringLiteral("\\*\\*(.+?)\\*\\*|__(.+?)__"));
    return expression;
}

// Bold runs, left to right: the shortest content between two pairs of
// markers wins, and a bold run's content is not read again, so markers
// inside it stay as typed.
TalkMarkdown::Line spans(const QString& line)
{
    TalkMarkdown::Line out;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch match = bold().match(line, at);
        if (!match.hasMatch()) {
            if (at < line.size())
                out.append({line.mid(at), false});
            return out;
        }
        if (match.capturedStart() > at)
            out.append({line.mid(at, match.capturedStart() - at), false});
        // Only one alternative captures: group 1 for asterisks, group 2 for underscores. "a **b**
        // c" gives "a ", bold "b" and " c".
        out.append({match.hasCaptured(1) ? match.captured(1) : match.captured(2), true});
        at = match.capturedEnd();
    }
}

TalkLruCache<QString, TalkMarkdown::CachedText>& cache()
{
    // Holds up to 128 texts and a total cost of 256000, counted by cached in UTF-16 units. A
    // longer text is still returned, but built anew on each call.
    static TalkLruCache<QString, TalkMarkdown::CachedText> instance(128, 256000);
    return instance;
}

TalkStyledText styledLine(const TalkMarkdown::Line& line)
{
    TalkStyledText styled;
    for (const TalkMarkdown::Span& span : line)
        styled.append(span.text, span.bold);
    return styled;
}

TalkStyledText joined(const QList<TalkStyledText>& lines, qsizetype from, qsizetype count)
{
    TalkStyledText text;
    for (qsizetype i = from; i < from + count; ++i) {
        if (i > from)
            text.append(QStringLiteral("\n"));
        text.append(lines[i]);
    }
    return text;
}

}  // namespace talk_markdown

namespace TalkMarkdown {

using namespace talk_markdown;

QList<Line> parse(const QString& text)
{
    QList<Line> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(parseLine(line));
    return lines;
}

Line parseLine(const QString& line)
{
    QString rest = line;
    const QRegularExpressionMatch title = heading().match(rest);
    if (title.hasMatch())
        rest.remove(0, title.capturedLength());
    // Tested before bold is read, or "*****" would become a bold asterisk. The line is emptied but
    // not removed, so the line count stays the same.
    if (rule().match(rest).hasMatch())
        rest.clear();
    const QRegularExpressionMatch item = listItem().match(rest);
    // The indent is put back before the bullet, so "  - milk" becomes "  • milk" and nested items
    // keep their depth.
    if (item.hasMatch())
        rest.replace(0, item.capturedLength(), item.captured(1) + QStringLiteral("\u2022 "));
    Line out = spans(rest);
    if (title.hasMatch()) {
        for (Span& span : out)
            span.bold = true;
    }
    return out;
}

std::shared_ptr<const CachedText> cached(const QString& text)
{
    // Lookup and insert lock separately, so two threads may build the same text. The later one
    // replaces the entry, and the pointer already handed out stays valid.
    if (std::shared_ptr<const CachedText> hit = cache().find(text))
        return hit;
    QList<TalkStyledText> lines;
    for (const Line& line : parse(text))
        lines.append(styledLine(line));

    auto built = std::make_shared<CachedText>();
    built->text = joined(lines, 0, lines.size());
    // The last block takes what is left: five lines in blocks of two would give 2, 2 and 1. The
    // line break between two blocks is in neither.
    for (qsizetype first = 0; first < lines.size(); first += linesPerBlock) {
        const qsizetype count = std::min<qsizetype>(linesPerBlock, lines.size() - first);
        TalkStyledText block = joined(lines, first, count);
        // A block ending in an empty line would otherwise end in a bare line break, or be empty
        // altogether; the space gives that line a character.
        if (lines[first + count - 1].isEmpty())
            block.append(QStringLiteral(" "));
        built->blocks.append(block);
    }
    cache().insert(text, built, text.size());
    return built;
}

TalkStyledText attributed(const QString& text)
{
    return cached(text)->text;
}

// Blank lines and rules vanish, and the rest is joined by spaces: "# Hi", an empty line and "-
// **milk**" give "Hi • milk".
QString plainText(const QString& text)
{
    static const QRegularExpression edges(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    QStringList parts;
    for (const Line& line : parse(text)) {
        QString joinedLine;
        for (const Span& span : line)
            joinedLine += span.text;
        joinedLine.remove(edges);
        if (!joinedLine.isEmpty())
            parts.append(joinedLine);
    }
    return parts.join(QLatin1Char(' '));
}

bool showsChunks(const QString& text)
{
    // Counts UTF-8 bytes, not characters, so "é" weighs two; a text exactly at the limit is not
    // chunked.
    return text.toUtf8().size() > chunkedAboveBytes;
}

}  // namespace TalkMarkdown
