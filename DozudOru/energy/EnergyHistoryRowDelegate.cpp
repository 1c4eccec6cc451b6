/*
 * Lays out and draws one row of the energy history from the roles of EnergyHistoryListModel.
 * geometry() stacks the text lines and sets the amount beside the first; sizeHint takes its height
 * and paint its rectangles, so both agree on where a row ends. The fonts come from shared helpers
 * because a line has to be measured in the font it is drawn with.
 */
#include "DozudOru/energy/EnergyHistoryRowDelegate.h"

#include "DozudOru/energy/EnergyHistoryListModel.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace energy_history_row {

constexpr int minimumHeight = 44;
constexpr int lineGap = 2;

QFont reasonFont()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}
QFont titleFont()
{
    return TypeScale::font(TypeScale::Style::subheadline);
}
QFont timeFont()
{
    return TypeScale::font(TypeScale::Style::caption);
}
QFont amountFont()
{
    // Digits of equal width keep the right-aligned amounts in even columns from row to row.
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
}

}  // namespace energy_history_row

EnergyHistoryRowDelegate::Geometry EnergyHistoryRowDelegate::geometry(const QRect& rect, const QModelIndex& index)
{
    using namespace energy_history_row;
    const int padX = int(Theme::Space::m);
    const int padY = int(Theme::Space::s);
    const QString amount = index.data(EnergyHistoryListModel::amountRole).toString();
    const int amountWidth = QFontMetrics(amountFont()).horizontalAdvance(amount) + 1;
    // The amount takes its width first and the texts get the rest. If m were 12, a row 400 wide
    // with an amount of 30 would leave 400 - 24 - 30 - 12 = 334. A row too narrow for both gives
    // 0, not a negative width.
    const int textWidth = std::max(0, rect.width() - 2 * padX - amountWidth - int(Theme::Space::m));
    Geometry g;
    int y = rect.top() + padY;
    const int reasonHeight = QFontMetrics(reasonFont()).height();
    g.reason = QRect(rect.left() + padX, y, textWidth, reasonHeight);
    y += reasonHeight + lineGap;
    // Without a title g.title stays a null rectangle, which paint() reads as no title line, and
    // the time moves up into its place.
    if (!index.data(EnergyHistoryListModel::titleRole).toString().isEmpty()) {
        const int h = QFontMetrics(titleFont()).height();
        g.title = QRect(rect.left() + padX, y, textWidth, h);
        y += h + lineGap;
    }
    const int timeHeight = QFontMetrics(timeFont()).height();
    g.time = QRect(rect.left() + padX, y, textWidth, timeHeight);
    y += timeHeight + padY;
    // Taking off rect.top() makes the height independent of where the row lies in the list; both
    // vertical paddings are in it.
    g.height = std::max(minimumHeight, y - rect.top());
    // On the first line's baseline, at the trailing edge.
    g.amount = QRect(rect.right() - padX - amountWidth, g.reason.top(), amountWidth, reasonHeight);
    return g;
}

QSize EnergyHistoryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height depends on the fonts and on whether there is a title, not on the width, so a
    // rectangle at the origin with no height serves for measuring.
    return {option.rect.width(), geometry(QRect(0, 0, std::max(option.rect.width(), 200), 0), index).height};
}

void EnergyHistoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    using namespace energy_history_row;
    const Geometry g = geometry(option.rect, index);
    // The view paints its rows with a shared painter, so the font and pen set here are put back at
    // the end.
    painter->save();
    painter->setFont(reasonFont());
    painter->setPen(Theme::text().current());
    painter->drawText(g.reason, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(reasonFont()).elidedText(index.data(EnergyHistoryListModel::reasonRole).toString(),
                                                            Qt::ElideRight, g.reason.width()));
    if (!g.title.isNull()) {
        painter->setFont(titleFont());
        painter->setPen(Theme::textMuted().current());
        painter->drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(titleFont()).elidedText(index.data(EnergyHistoryListModel::titleRole).toString(),
                                                               Qt::ElideRight, g.title.width()));
    }
    painter->setFont(timeFont());
    painter->setPen(Theme::textMuted().current());
    painter->drawText(g.time, Qt::AlignLeft | Qt::AlignVCenter, index.data(EnergyHistoryListModel::timeRole).toString());
    const QString amount = index.data(EnergyHistoryListModel::amountRole).toString();
    painter->setFont(amountFont());
    // The colour follows the text's first character. amountText writes a plus only above zero, so
    // a zero amount is muted like a debit; a change to that format changes the colours too.
    painter->setPen(amount.startsWith(QLatin1Char('+')) ? Theme::primary().current() : Theme::textMuted().current());
    painter->drawText(g.amount, Qt::AlignRight | Qt::AlignVCenter, amount);
    painter->restore();
}
