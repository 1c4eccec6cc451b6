/*
 * Decides between row and column by one test, whether the row's hinted width fits inside the
 * margins. The height query and the placement both make that test and size column items through
 * the same helper, so the height promised is the height used; a change to one needs the same
 * change in the other. Settings that alter the result invalidate the layout so that Qt asks again.
 */
#include "DozudOru/root/layout/RowOrColumnLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace row_or_column_layout {

// An item of the column, no wider than the room: a wrapping text there
// takes the lines it needs.
QSize inColumn(const QLayoutItem* item, int room)
{
    QSize size = item->sizeHint();
    if (size.width() > room) {
        size.setWidth(room);
        if (item->hasHeightForWidth())
            size.setHeight(item->heightForWidth(room));
    }
    return size;
}

}  // namespace row_or_column_layout

RowOrColumnLayout::RowOrColumnLayout(int spacing, QWidget* parent)
    : ItemListLayout(parent), spacing_(spacing), columnSpacing_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

void RowOrColumnLayout::setColumnSpacing(int spacing)
{
    columnSpacing_ = spacing;
    invalidate();
}

void RowOrColumnLayout::setColumnLeading(bool leading)
{
    columnLeading_ = leading;
    invalidate();
}

void RowOrColumnLayout::addStretch()
{
    // The index the next added item will get; with nothing added after it, placement never reaches
    // it and the gap has no effect.
    stretchAt_ = count();
    invalidate();
}

Qt::Orientations RowOrColumnLayout::expandingDirections() const
{
    return {};
}

bool RowOrColumnLayout::hasHeightForWidth() const
{
    // Narrowing can turn the row into a column, so the height depends on the width even when no
    // item's own does.
    return true;
}

QSize RowOrColumnLayout::rowSize() const
{
    const QList<QLayoutItem*> shown = shownItems();
    QSize size(spacing_ * std::max<int>(0, int(shown.size()) - 1), 0);
    for (const QLayoutItem* item : shown) {
        size.rwidth() += item->sizeHint().width();
        size.setHeight(std::max(size.height(), item->sizeHint().height()));
    }
    return size;
}

QSize RowOrColumnLayout::columnSize() const
{
    const QList<QLayoutItem*> shown = shownItems();
    QSize size(0, columnSpacing_ * std::max<int>(0, int(shown.size()) - 1));
    for (const QLayoutItem* item : shown) {
        size.setWidth(std::max(size.width(), item->sizeHint().width()));
        size.rheight() += item->sizeHint().height();
    }
    return size;
}

int RowOrColumnLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const QSize row = rowSize();
    // With two items 100 and 120 wide, both 30 high, and spacing 8, the row needs 228: at 300 the
    // height is 30, at 200 the column takes 30 + 8 + 30 = 68.
    if (row.width() <= inner)
        return row.height() + margins.top() + margins.bottom();
    const QList<QLayoutItem*> shown = shownItems();
    int height = columnSpacing_ * std::max<int>(0, int(shown.size()) - 1);
    for (const QLayoutItem* item : shown)
        height += row_or_column_layout::inColumn(item, inner).height();
    return height + margins.top() + margins.bottom();
}

QSize RowOrColumnLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return rowSize().grownBy(margins);
}

QSize RowOrColumnLayout::minimumSize() const
{
    // A wrapping text may narrow to its own minimum; anything else keeps
    // its size.
    int width = 0;
    for (const QLayoutItem* item : shownItems())
        width = std::max(width, (item->hasHeightForWidth() ? item->minimumSize() : item->sizeHint()).width());
    const QMargins margins = contentsMargins();
    return QSize(width, rowSize().height()).grownBy(margins);
}

void RowOrColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QSize row = rowSize();
    const bool fits = row.width() <= inner.width();
    const int column = columnSize().width();
    QPoint at = inner.topLeft();
    for (int index = 0; index < count(); ++index) {
        // Tested before empty items are skipped, so the gap opens even when the item it stands
        // before is hidden. A row of 228 in 300 moves on by 72.
        if (index == stretchAt_ && fits)
            at.rx() += inner.width() - row.width();
        QLayoutItem* item = itemAt(index);
        if (item->isEmpty())
            continue;
        if (fits) {
            const QSize size = item->sizeHint();
            item->setGeometry(QRect(QPoint(at.x(), at.y() + (row.height() - size.height()) / 2), size));
            at.rx() += size.width() + spacing_;
        } else {
            const QSize size = row_or_column_layout::inColumn(item, inner.width());
            // Centred against the widest item, or the room if that is narrower: an item 100 wide
            // in a column of 120 is indented by 10.
            const int indent = columnLeading_ ? 0 : std::max(0, (std::min(column, inner.width()) - size.width()) / 2);
            item->setGeometry(QRect(QPoint(at.x() + indent, at.y()), size));
            at.ry() += size.height() + columnSpacing_;
        }
    }
}
