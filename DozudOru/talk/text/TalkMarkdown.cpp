#include "DozudOru/talk/text/TalkMarkdown.h"

#include "DozudOru/talk/text/TalkLruCache.h"

#include <QtCore/QRegularExpression>

#include <md4c.h>

#include <algorithm>
#include <cstring>

namespace talk_markdown {

// A thematic break of one mark with nothing between: "- - -" reads as a
// list item, as the chat's markdown has always read it.
const QRegularExpression& unspacedRule()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:-{3,}|\\*{3,}|_{3,})\\s*$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Where a heading's or a list item's text starts in its line (UTF-8 bytes).
qsizetype afterMarker(const QByteArray& line, const char* marks)
{
    qsizetype at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    while (at < line.size() && std::strchr(marks, line[at]) && line[at] != '\0')
        ++at;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at;
}

// Our renderer over md4c's reading of one line. md4c finds the blocks and
// the strong emphasis; everything else the line holds (other emphasis,
// code, links, quotes, numbered lists, escapes, entities) comes out as it
// was typed: the text between the pieces md4c reports is copied from the
// line, less the delimiters of strong emphasis.
class LineRenderer {
public:
    explicit LineRenderer(const QString& line) : source_(line.toUtf8()) {}

    TalkMarkdown::Line render()
    {
        MD_PARSER parser{};
        parser.flags = MD_FLAG_NOHTML | MD_FLAG_NOINDENTEDCODEBLOCKS;
        parser.enter_block = &LineRenderer::enterBlock;
        parser.leave_block = &LineRenderer::leaveBlock;
        parser.enter_span = &LineRenderer::enterSpan;
        parser.leave_span = &LineRenderer::leaveSpan;
        parser.text = &LineRenderer::text;
        if (md_parse(source_.constData(), MD_SIZE(source_.size()), &parser, this) != 0)
            return {TalkMarkdown::Span{QString::fromUtf8(source_), false}};
        if (kind_ != Kind::rule)
            flush(source_.size());
        if (kind_ == Kind::heading) {
            for (TalkMarkdown::Span& span : spans_)
                span.bold = true;
        }
        return spans_;
    }

private:
    enum class Kind { none, paragraph, heading, rule, listItem };

    static LineRenderer& of(void* userdata) { return *static_cast<LineRenderer*>(userdata); }

    static int enterBlock(MD_BLOCKTYPE type, void*, void* userdata)
    {
        LineRenderer& self = of(userdata);
        if (type != MD_BLOCK_DOC && self.kind_ == Kind::none)
            self.begin(type);
        return 0;
    }
    static int leaveBlock(MD_BLOCKTYPE, void*, void*) { return 0; }

    static int enterSpan(MD_SPANTYPE type, void*, void* userdata)
    {
        if (type == MD_SPAN_STRONG) {
            ++of(userdata).bold_;
            ++of(userdata).opening_;
        }
        return 0;
    }
    static int leaveSpan(MD_SPANTYPE type, void*, void* userdata)
    {
        if (type == MD_SPAN_STRONG) {
            --of(userdata).bold_;
            ++of(userdata).closing_;
        }
        return 0;
    }

    static int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* userdata)
    {
        LineRenderer& self = of(userdata);
        const qsizetype at = text - self.source_.constData();
        // Breaks and replaced characters do not point into the line.
        if (type == MD_TEXT_BR || type == MD_TEXT_SOFTBR || type == MD_TEXT_NULLCHAR || at < self.cursor_ ||
            at + qsizetype(size) > self.source_.size())
            return 0;
        self.flush(at);
        self.append(self.source_.mid(at, size), self.bold_ > 0);
        self.cursor_ = at + size;
        return 0;
    }

    void begin(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_H:
            // Four spaces of indentation make no heading (md4c, with indented
            // code switched off, would read one).
            kind_ = indentation() <= 3 ? Kind::heading : Kind::paragraph;
            if (kind_ == Kind::heading)
                cursor_ = afterMarker(source_, "#");
            break;
        case MD_BLOCK_HR:
            kind_ = unspacedRule().match(QString::fromUtf8(source_)).hasMatch() ? Kind::rule : Kind::listItem;
            if (kind_ == Kind::listItem)
                beginListItem();
            break;
        case MD_BLOCK_UL:
            kind_ = Kind::listItem;
            beginListItem();
            break;
        default:
            kind_ = Kind::paragraph;
            break;
        }
    }

    // Leading columns, a tab counting four.
    int indentation() const
    {
        int columns = 0;
        for (qsizetype at = 0; at < source_.size() && (source_[at] == ' ' || source_[at] == '\t'); ++at)
            columns += source_[at] == '\t' ? 4 : 1;
        return columns;
    }

    // The marker becomes a bullet after the line's own indentation; a list
    // item's further markers are its text.
    void beginListItem()
    {
        qsizetype indent = 0;
        while (indent < source_.size() && (source_[indent] == ' ' || source_[indent] == '\t'))
            ++indent;
        append(source_.left(indent) + "\u2022 ", false);
        qsizetype at = indent + 1;
        while (at < source_.size() && (source_[at] == ' ' || source_[at] == '\t'))
            ++at;
        cursor_ = at;
    }

    // Copies the line up to `end` that md4c reported no text for, less the
    // delimiters of strong emphasis that closed and opened since the last
    // text: closers stand first in that stretch, openers last.
    void flush(qsizetype end)
    {
        QByteArray gap = source_.mid(cursor_, end - cursor_);
        const bool before = bold_ + closing_ - opening_ > 0;
        const bool between = bold_ - opening_ > 0;
        QByteArray head;
        for (; closing_ > 0; --closing_) {
            const qsizetype at = firstDelimiter(gap);
            if (at < 0)
                break;
            head += gap.left(at);
            gap.remove(0, at + 2);
        }
        QByteArray tail;
        for (; opening_ > 0; --opening_) {
            const qsizetype at = lastDelimiter(gap);
            if (at < 0)
                break;
            tail.prepend(gap.mid(at + 2));
            gap.truncate(at);
        }
        append(head, before);
        append(gap, between);
        append(tail, bold_ > 0);
        closing_ = opening_ = 0;
        cursor_ = std::max(cursor_, end);
    }

    static qsizetype firstDelimiter(const QByteArray& gap)
    {
        const qsizetype stars = gap.indexOf("**");
        const qsizetype lines = gap.indexOf("__");
        if (stars < 0 || lines < 0)
            return std::max(stars, lines);
        return std::min(stars, lines);
    }
    static qsizetype lastDelimiter(const QByteArray& gap)
    {
        return std::max(gap.lastIndexOf("**"), gap.lastIndexOf("__"));
    }

    // Joins runs of the same weight.
    void append(const QByteArray& bytes, bool bold)
    {
        if (bytes.isEmpty())
            return;
        if (!spans_.isEmpty() && spans_.last().bold == bold)
            spans_.last().text += QString::fromUtf8(bytes);
        else
            spans_.append(TalkMarkdown::Span{QString::fromUtf8(bytes), bold});
    }

    QByteArray source_;
    qsizetype cursor_ = 0;
    Kind kind_ = Kind::none;
    int bold_ = 0;
    int opening_ = 0;
    int closing_ = 0;
    TalkMarkdown::Line spans_;
};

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

Line parseLine(const QString& line)
{
    return LineRenderer(line).render();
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
