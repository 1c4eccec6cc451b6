#include "DozudOru/root/layout/RowOrColumnLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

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

Qt::Orientations RowOrColumnLayout::expandingDirections() const
{
    return {};
}

bool RowOrColumnLayout::hasHeightForWidth() const
{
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
    return (row.width() <= inner ? row : columnSize()).height() + margins.top() + margins.bottom();
}

QSize RowOrColumnLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return rowSize().grownBy(margins);
}

QSize RowOrColumnLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    return QSize(columnSize().width(), rowSize().height()).grownBy(margins);
}

void RowOrColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QSize row = rowSize();
    const bool fits = row.width() <= inner.width();
    const int column = columnSize().width();
    QPoint at = inner.topLeft();
    for (QLayoutItem* item : shownItems()) {
        const QSize size = item->sizeHint();
        if (fits) {
            item->setGeometry(QRect(QPoint(at.x(), at.y() + (row.height() - size.height()) / 2), size));
            at.rx() += size.width() + spacing_;
        } else {
            const int indent = columnLeading_ ? 0 : (column - size.width()) / 2;
            item->setGeometry(QRect(QPoint(at.x() + indent, at.y()), size));
            at.ry() += size.height() + columnSpacing_;
        }
    }
}
