/*
 * Measures and draws the rows of a list: an elided headline, a body clamped to a few lines and an
 * elided muted caption, stacked in one padded column. sizeHint and paint use the same column
 * width, fonts and clamped text, so a row is as tall as what paint stacks into it. A change of
 * gaps or fonts in one has to be made in the other too. No state is kept between calls; the texts
 * come from the item's roles each time.
 */
#include "DozudOru/messenger/TelegramInboxRowDelegate.h"

#include "DozudOru/islands/ClampedLabel.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>

namespace telegram_inbox_row {

constexpr int padX = int(Theme::Space::m);
constexpr int padY = int(Theme::Space::s);
constexpr int spacing = int(Theme::Space::xs);

// The row's fonts as the list draws them: the type scale's sizes and
// weights over the list's own family, so that measuring and painting agree.
QFont resolved(TypeScale::Style style, const QStyleOptionViewItem& option)
{
    return TypeScale::font(style).resolve(option.font);
}

QFont chatFont(const QStyleOptionViewItem& option)
{
    return resolved(TypeScale::Style::headline, option);
}

QFont textFont(const QStyleOptionViewItem& option)
{
    return resolved(TypeScale::Style::body, option);
}

QFont statusFont(const QStyleOptionViewItem& option)
{
    return resolved(TypeScale::Style::caption, option);
}

// An empty text has no line; any other has one more than its line breaks, so "a\nb" gives 2.
int lineCount(const QString& text)
{
    return text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
}

}  // namespace telegram_inbox_row

int TelegramInboxRowDelegate::textWidth(const QStyleOptionViewItem& option)
{
    // Asked for a size, a list gives no row rectangle: the row is as wide
    // as the list's viewport.
    int width = option.rect.width();
    if (width <= 0) {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            width = view->viewport()->width();
    }
    // At least 1, even with no view to ask or in a list narrower than its two paddings.
    return std::max(1, width - 2 * telegram_inbox_row::padX);
}

QString TelegramInboxRowDelegate::shownText(const QString& text, const QFont& font, int width)
{
    return ClampedLabel::clamp(text, font, width, textLines);
}

QSize TelegramInboxRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using namespace telegram_inbox_row;
    const int width = textWidth(option);
    // An empty message still takes the height of one line. Splitting an empty string in paint also
    // gives one empty line, so both agree.
    const int lines = std::max(1, lineCount(shownText(index.data(textRole).toString(), textFont(option), width)));
    // With a headline of 20, body lines of 18, a caption of 14, gaps of 4 and a vertical padding
    // of 8, two lines give 20 + 4 + 36 + 4 + 14 + 16 = 94.
    const int height = QFontMetrics(chatFont(option)).height() + spacing +
                       lines * QFontMetrics(textFont(option)).lineSpacing() + spacing +
                       QFontMetrics(statusFont(option)).height() + 2 * padY;
    return {width + 2 * padX, height};
}

void TelegramInboxRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    using namespace telegram_inbox_row;
    // Saved here and restored at the end, so that this row's font and pen do not reach the next
    // thing drawn with the painter.
    painter->save();
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        QColor highlight = Theme::primary().current();
        // Selection wins over hovering: a row that is both gets the stronger tint.
        highlight.setAlphaF(option.state & QStyle::State_Selected ? 0.14 : 0.07);
        painter->fillRect(option.rect, highlight);
    }
    const int width = textWidth(option);
    int y = option.rect.top() + padY;
    const int x = option.rect.left() + padX;
    auto draw = [&](const QFont& font, const QColor& colour, const QString& text, int height) {
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop, text);
        y += height + spacing;
    };
    const QFontMetrics chat(chatFont(option));
    draw(chatFont(option), Theme::text().current(),
         chat.elidedText(index.data(chatRole).toString(), Qt::ElideRight, width), chat.height());
    // Line by line, each at the spacing the row's height was measured with.
    const QFontMetrics body(textFont(option));
    const QStringList lines = shownText(index.data(textRole).toString(), textFont(option), width).split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        painter->setFont(textFont(option));
        painter->setPen(Theme::text().current());
        painter->drawText(QRect(x, y, width, body.lineSpacing()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                          lines[line]);
        y += body.lineSpacing();
    }
    // The loop adds no gap of its own, so the one before the caption is added here, as the second
    // spacing in sizeHint.
    y += spacing;
    const QFontMetrics status(statusFont(option));
    draw(statusFont(option), Theme::textMuted().current(),
         status.elidedText(index.data(statusRole).toString(), Qt::ElideRight, width), status.height());
    painter->restore();
}
