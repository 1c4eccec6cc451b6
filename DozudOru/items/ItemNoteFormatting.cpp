#include "DozudOru/items/ItemNoteFormatting.h"

#include "ZazorKit/tasks/ItemText.h"
#include "design-system/TypeScale.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace item_note_formatting {

const QString bullet = QStringLiteral("\u2022 ");

QTextCharFormat baseFormat()
{
    QTextCharFormat format;
    format.setFont(TypeScale::font(TypeScale::Style::body));
    format.setForeground(QGuiApplication::palette().color(QPalette::Text));
    return format;
}

QTextCharFormat formatOf(const StyledText::Run& run)
{
    QTextCharFormat format = baseFormat();
    if (run.styles & StyledText::Code) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFont base = format.font();
        if (base.pixelSize() > 0)
            mono.setPixelSize(base.pixelSize());
        else if (base.pointSizeF() > 0)
            mono.setPointSizeF(base.pointSizeF());
        format.setFont(mono);
        format.setFontFixedPitch(true);
    }
    if (run.styles & StyledText::Strong)
        format.setFontWeight(QFont::Bold);
    if (run.styles & StyledText::Emphasis)
        format.setFontItalic(true);
    if (run.styles & StyledText::Strikethrough)
        format.setFontStrikeOut(true);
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
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('`') || c == QLatin1Char('[')
            || c == QLatin1Char(']') || c == QLatin1Char('\\') || c == QLatin1Char('~'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool isFixed(const QTextCharFormat& format)
{
    return format.fontFixedPitch();
}

QString fragmentText(const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    const QString whole = fragment.text();
    if (whole.trimmed().isEmpty())
        return whole;
    // Markers hug the words: spaces around them stay outside.
    qsizetype first = 0;
    while (whole.at(first).isSpace())
        ++first;
    qsizetype last = whole.size();
    while (whole.at(last - 1).isSpace())
        --last;
    const QString lead = whole.left(first);
    const QString trail = whole.mid(last);
    const QString text = whole.mid(first, last - first);
    QString out = isFixed(format) ? QStringLiteral("`") + text + QStringLiteral("`") : escaped(text);
    if (format.fontItalic())
        out = QLatin1Char('*') + out + QLatin1Char('*');
    if (format.fontWeight() >= QFont::Bold)
        out = QStringLiteral("**") + out + QStringLiteral("**");
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        out = QLatin1Char('[') + out + QStringLiteral("](") + format.anchorHref() + QLatin1Char(')');
    return lead + out + trail;
}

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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += fragmentText(it.fragment());
        // Markers were escaped with the text; put them back as list syntax.
        const QString plain = block.text();
        if (const auto match = bulletMarker().match(plain); match.hasMatch()) {
            line = match.captured(1) + QStringLiteral("- ") + line.mid(line.indexOf(bullet) + bullet.size());
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

std::pair<std::unique_ptr<QTextDocument>, Selection> toggleList(const QTextDocument& document,
                                                                const Selection& selection, bool numbered)
{
    using namespace item_note_formatting;
    std::unique_ptr<QTextDocument> result(document.clone());
    const QTextBlock first = result->findBlock(selection.start);
    const QTextBlock last = result->findBlock(selection.start + std::max(0, selection.length - 1));
    QList<QTextBlock> blocks;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    const QRegularExpression& wanted = numbered ? numberMarker() : bulletMarker();
    const bool allMarked = std::all_of(blocks.cbegin(), blocks.cend(),
                                       [&](const QTextBlock& block) { return wanted.match(block.text()).hasMatch(); });
    QTextCursor cursor(result.get());
    cursor.beginEditBlock();
    int number = 1;
    for (const QTextBlock& block : blocks) {
        const QString text = block.text();
        QRegularExpressionMatch marker = bulletMarker().match(text);
        if (!marker.hasMatch())
            marker = numberMarker().match(text);
        const int indent = marker.hasMatch() ? int(marker.captured(1).size())
                                             : int(text.size() - QString(text).remove(QRegularExpression("^[ \\t]*")).size());
        const int markerLength = marker.hasMatch() ? int(marker.capturedLength(0)) - indent : 0;
        cursor.setPosition(block.position() + indent);
        cursor.setPosition(block.position() + indent + markerLength, QTextCursor::KeepAnchor);
        cursor.insertText(allMarked ? QString() : numbered ? QStringLiteral("%1. ").arg(number++) : bullet, baseFormat());
        QTextBlockFormat plain;
        cursor.setBlockFormat(plain);
    }
    cursor.endEditBlock();
    const QTextBlock newFirst = result->findBlock(first.position());
    const QTextBlock newLast = blocks.isEmpty() ? newFirst : result->findBlockByNumber(last.blockNumber());
    const int start = newFirst.position();
    const int end = newLast.position() + newLast.length() - 1;
    return {std::move(result), Selection{start, end - start}};
}

}  // namespace ItemNoteFormatting
