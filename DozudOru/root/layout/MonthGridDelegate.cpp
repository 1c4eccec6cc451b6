/*
 * Paints one calendar cell from the roles and flags of MonthGridModel and sizes the cells from the
 * body font. paint() and sizeHint() start from the same circle size, so a cell given its hinted
 * size holds the whole circle with a little room left.
 */
#include "DozudOru/root/layout/MonthGridDelegate.h"

#include "DozudOru/root/layout/MonthGridModel.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace month_grid_delegate {

// A day's circle: the body's line with room around it.
int side()
{
    return QFontMetrics(TypeScale::font(TypeScale::Style::body)).height() + int(Theme::Space::s);
}

}  // namespace month_grid_delegate

void MonthGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // Cells outside the month have no text and stop here, so they show neither hover nor focus
    // ring.
    if (text.isEmpty())
        return;
    const bool chosen = index.data(MonthGridModel::ChosenRole).toBool();
    const bool today = index.data(MonthGridModel::TodayRole).toBool();
    const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A cell smaller than the hint shrinks the circle instead of letting it spill into its
    // neighbours.
    const int side = std::min({month_grid_delegate::side(), option.rect.width(), option.rect.height()});
    // QRect::center() rounds down, which the added 1 makes up for when sizes are even: in a cell
    // 30 wide starting at 0 the centre is 14, and a circle of 20 starts at 5, leaving 5 on both
    // sides.
    const QRect circle(option.rect.center().x() - side / 2 + 1, option.rect.center().y() - side / 2 + 1, side, side);
    // A chosen day is filled with the ring's colour: it draws in while the
    // ring shows.
    const bool ring = option.state.testFlag(QStyle::State_HasFocus);
    // Hover tints enabled days only, while a chosen day keeps its full fill even when disabled.
    if (chosen || (enabled && option.state.testFlag(QStyle::State_MouseOver))) {
        QColor fill = Theme::primary().current();
        if (!chosen)
            fill.setAlphaF(0.12);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawEllipse(ring ? FocusRing::fillRect(QRectF(circle)) : QRectF(circle));
    }
    QFont font = TypeScale::font(TypeScale::Style::body);
    if (chosen || today)
        font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    // The first match wins: today before the minimum is muted, though still demi-bold.
    const DynamicColor& ink = chosen ? Theme::primaryForeground()
        : !enabled                   ? Theme::textMuted()
        : today                      ? Theme::primary()
                                     : Theme::text();
    painter->setPen(ink.current());
    painter->drawText(option.rect, Qt::AlignCenter, text);
    if (ring)
        FocusRing::paint(*painter, QRectF(circle), side / 2.0);
    painter->restore();
}

QSize MonthGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const int side = month_grid_delegate::side() + int(Theme::Space::xs);
    return {side, side};
}
