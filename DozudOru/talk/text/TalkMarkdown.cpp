#include "DozudOru/talk/text/TalkMarkdown.h"

#include "DozudOru/talk/text/TalkLruCache.h"

#include <QtCore/QRegularExpression>

namespace talk_markdown {

constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;

const QRegularExpression& heading()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s{0,3}#{1,6}\\s+"), unicode);
    return pattern;
}

const QRegularExpression& rule()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:-{3,}|\\*{3,}|_{3,})\\s*$"), unicode);
    return pattern;
}

const QRegularExpression& listItem()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\s*)[-*+]\\s+"), unicode);
    return pattern;
}

const QRegularExpression& bold()
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\*(.+?)\\*\\*|__(.+?)__"), unicode);
    return pattern;
}

TalkLruCache<QString, TalkMarkdown::CachedText>& cache()
{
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

Line parseLine(const QString& input)
{
    QString line = input;
    const QRegularExpressionMatch headingMatch = heading().match(line);
    const bool isHeading = headingMatch.hasMatch();
    if (isHeading)
        line.remove(0, headingMatch.capturedLength());
    if (rule().match(line).hasMatch())
        line.clear();
    if (const QRegularExpressionMatch item = listItem().match(line); item.hasMatch())
        line.replace(0, item.capturedLength(), item.captured(1) + QStringLiteral("\u2022 "));

    Line spans;
    QStringView rest(line);
    while (true) {
        const QRegularExpressionMatch match = bold().match(rest);
        if (!match.hasMatch()) {
            if (!rest.isEmpty())
                spans.append(Span{rest.toString(), false});
            break;
        }
        if (match.capturedStart() > 0)
            spans.append(Span{rest.first(match.capturedStart()).toString(), false});
        const QString content = match.hasCaptured(1) ? match.captured(1) : match.captured(2);
        spans.append(Span{content, true});
        rest = rest.sliced(match.capturedEnd());
    }
    if (isHeading) {
        for (Span& span : spans)
            span.bold = true;
    }
    return spans;
}

std::shared_ptr<const CachedText> cached(const QString& text)
{
    if (std::shared_ptr<const CachedText> hit = cache().find(text))
        return hit;
    QList<TalkStyledText> lines;
    for (const Line& line : parse(text))
        lines.append(styledLine(line));

    auto built = std::make_shared<CachedText>();
    built->text = joined(lines, 0, lines.size());
    for (qsizetype first = 0; first < lines.size(); first += linesPerBlock) {
        const qsizetype count = std::min<qsizetype>(linesPerBlock, lines.size() - first);
        TalkStyledText block = joined(lines, first, count);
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
    return text.toUtf8().size() > chunkedAboveBytes;
}

}  // namespace TalkMarkdown
