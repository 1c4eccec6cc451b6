/*
 * Lays out and paints one report as a kind with its status badge, up to two lines of text, and a
 * date. geometry() computes the bands from the row's rectangle; sizeHint() takes its height and
 * paint() draws into its rectangles. Both depend on lines() breaking the text the same way for a
 * given width, so a change to fonts, gaps or line count belongs in the shared helpers and not in
 * one of the two.
 */
#include "DozudOru/feedback/FeedbackRowDelegate.h"

#include "DozudOru/feedback/FeedbackText.h"
#include "DozudOru/feedback/StatusBadge.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace feedback_row {

constexpr int lineGap = 4;
constexpr int textLines = 2;

QFont kindFont()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}
QFont textFont()
{
    return TypeScale::font(TypeScale::Style::subheadline);
}
QFont dateFont()
{
    return TypeScale::font(TypeScale::Style::caption);
}

// The text on at most two lines, the last one elided.
QStringList lines(const QString& text, int width)
{
    const QFontMetrics metrics(textFont());
    QStringList out;
    // QTextLayout breaks at a line separator and not at a newline. The swap is one character for
    // one, so positions in the layout are also valid in text.
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), textFont());
    layout.beginLayout();
    int start = 0;
    while (out.size() < textLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        start = line.textStart();
        // The last line takes all the remaining text, with its line breaks turned into spaces, and
        // elides it to the width. For "a", "b" and "c" on three lines the result is "a" and "b c".
        if (out.size() == textLines - 1) {
            out.append(metrics.elidedText(text.mid(start).simplified(), Qt::ElideRight, width));
            break;
        }
        out.append(text.mid(start, line.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

}  // namespace feedback_row

QString FeedbackRowDelegate::dateText(const QDateTime& at)
{
    // An abbreviated date with its year, then the short time.
    return L10n::Formatter().dayMonthYearTime(at, L10n::Formatter::Length::abbreviated);
}

FeedbackRowDelegate::Geometry FeedbackRowDelegate::geometry(const QRect& rect, const Components::Schemas::Feedback& report)
{
    using namespace feedback_row;
    const int padX = int(Theme::Space::m);
    // Two points above and below, as the list's rows are close together.
    const int padY = 2;
    // Held at zero for a row narrower than its two margins.
    const int width = std::max(0, rect.width() - 2 * padX);
    Geometry g;
    const QSize badge = StatusBadge::sizeFor(report.status);
    const int kindHeight = std::max(QFontMetrics(kindFont()).height(), badge.height());
    int y = rect.top() + padY;
    g.kind = QRect(rect.left() + padX, y, std::max(0, width - badge.width() - padX), kindHeight);
    // Flush with the right margin and centred on the kind's band: a badge 16 high in a band of 20
    // sits 2 below its top.
    g.badge = QRect(QPoint(rect.left() + padX + width - badge.width(), y + (kindHeight - badge.height()) / 2), badge);
    y += kindHeight + lineGap;
    const int textHeight = int(lines(report.text, width).size()) * QFontMetrics(textFont()).height();
    g.text = QRect(rect.left() + padX, y, width, textHeight);
    y += textHeight + lineGap;
    const int dateHeight = QFontMetrics(dateFont()).height();
    g.date = QRect(rect.left() + padX, y, width, dateHeight);
    // Taking off rect.top() makes the height the same wherever the row stands in the list.
    g.height = y + dateHeight + padY - rect.top();
    return g;
}

QSize FeedbackRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto report = index.data(Qt::UserRole).value<Components::Schemas::Feedback>();
    // The row's height depends on the width through wrapping. A narrower option, such as one with
    // width 0, is measured at 240. The rectangle's own height can be 0 because geometry() does not
    // read it.
    return {option.rect.width(), geometry(QRect(0, 0, std::max(option.rect.width(), 240), 0), report).height};
}

void FeedbackRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using namespace feedback_row;
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // With the text blanked the style draws the item's background and selection but not the
    // display text, which would otherwise lie under the painting below.
    base.text.clear();
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);
    const auto report = index.data(Qt::UserRole).value<Components::Schemas::Feedback>();
    const Geometry g = geometry(option.rect, report);
    // The view uses one painter for many rows, so font and pen are put back at the end.
    painter->save();
    painter->setFont(kindFont());
    painter->setPen(Theme::text().current());
    painter->drawText(g.kind, Qt::AlignLeft | Qt::AlignVCenter, FeedbackText::kindName(report.kind));
    StatusBadge::paint(*painter, g.badge, report.status);
    painter->setFont(textFont());
    painter->setPen(Theme::textMuted().current());
    const int lineHeight = QFontMetrics(textFont()).height();
    int y = g.text.top();
    // The same width as in geometry(), hence the same number of lines as the band was sized for.
    for (const QString& line : lines(report.text, g.text.width())) {
        painter->drawText(QRect(g.text.left(), y, g.text.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    // The pen is still the muted one set for the text.
    painter->setFont(dateFont());
    painter->drawText(g.date, Qt::AlignLeft | Qt::AlignVCenter, dateText(report.createdAt));
    painter->restore();
}
