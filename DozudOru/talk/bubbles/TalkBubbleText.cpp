/*
 * Joins the styled runs into one plain string with format ranges over it, breaks that string into
 * lines for the given width, and keeps the finished layout together with the links' positions.
 * Everything is worked out in the constructor; drawing and link lookup only read the result, so
 * another text or width takes a new object.
 */
#include "DozudOru/talk/bubbles/TalkBubbleText.h"

#include "DozudOru/talk/text/TalkMentions.h"

#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <cmath>

TalkBubbleText::TalkBubbleText(const TalkStyledText& text, const QFont& font, int maxWidth)
    : layout_(std::make_unique<QTextLayout>())
{
    QString plain;
    QList<QTextLayout::FormatRange> formats;
    for (const TalkStyledText::Run& run : text.runs) {
        QTextLayout::FormatRange range;
        // Counted in the joined text before this run is appended: after "See " (4 units), a run
        // "here" covers 4 to 7.
        range.start = int(plain.size());
        range.length = int(run.text.size());
        if (run.bold)
            range.format.setFontWeight(QFont::DemiBold);
        if (run.colour)
            range.format.setForeground(*run.colour);
        if (!run.link.isEmpty() && TalkStyledText::isOpenableLink(run.link)) {
            links_.append({range.start, range.length, run.link});
            // Addresses read as links; mentions keep their own style.
            if (!TalkMentions::personId(run.link))
                range.format.setFontUnderline(true);
        }
        formats.append(range);
        plain += run.text;
    }
    // The layout breaks lines only at line separators.
    plain.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Line breaks were swapped one unit for one, so the ranges recorded above still fit this text.
    layout_->setText(plain);
    layout_->setFont(font);
    layout_->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(std::max(1, maxWidth));
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout_->endLayout();
    // Rounded up plus one: a widest line of 99.2 gives 101, unless maxWidth is smaller.
    size_ = QSize(std::min(maxWidth, int(std::ceil(widest)) + 1), int(std::ceil(y)));
}

TalkBubbleText::~TalkBubbleText() = default;

void TalkBubbleText::draw(QPainter& painter, const QPoint& topLeft, const QColor& color) const
{
    painter.save();
    painter.setPen(color);
    layout_->draw(&painter, topLeft);
    painter.restore();
}

QString TalkBubbleText::linkAt(const QPoint& point) const
{
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const QRectF rect(line.position(), QSizeF(line.naturalTextWidth(), line.height()));
        if (!rect.contains(point))
            continue;
        // The character under the point rather than the nearest gap between two, so the right half
        // of a link's last letter still belongs to the link.
        const int at = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
        for (const Link& link : links_) {
            if (at >= link.start && at < link.start + link.length)
                return link.address;
        }
        return {};
    }
    return {};
}
