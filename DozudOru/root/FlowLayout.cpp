/*
 * Breaks a run of widgets into rows and places them at their size hints. One pure function forms
 * the rows; the measuring functions and the placing both go through it, so the height promised for
 * a width matches the rows laid out in it. Margins are taken off before the rows are formed and
 * added back to the measured size.
 */
#include "DozudOru/root/FlowLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

FlowLayout::FlowLayout(qreal spacing, QWidget* parent) : ItemListLayout(parent), spacing_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// With widths 40, 50 and 30, a gap of 10 and room for 100, the first two make 40 + 10 + 50 = 100
// and stay together; the third would reach 140 and starts a second row.
QList<FlowLayout::Row> FlowLayout::rows(const QList<QSizeF>& sizes, qreal spacing, qreal maxWidth)
{
    QList<Row> result;
    Row current;
    for (int i = 0; i < sizes.size(); ++i) {
        const qreal w = sizes.at(i).width();
        const qreal h = sizes.at(i).height();
        const qreal gap = current.indices.isEmpty() ? 0 : spacing;
        // The second test accepts the first widget of a row whatever its width; without it a
        // widget that is too wide would leave an empty row before it.
        if (current.width + gap + w <= maxWidth || current.indices.isEmpty()) {
            current.indices.append(i);
            current.width += gap + w;
            current.height = std::max(current.height, h);
            continue;
        }
        result.append(current);
        current = Row{{i}, w, h};
    }
    // The loop stores a row when the next one begins, so the last is still open here.
    if (!current.indices.isEmpty())
        result.append(current);
    return result;
}

QSizeF FlowLayout::size(const QList<QSizeF>& sizes, qreal spacing, qreal maxWidth)
{
    const QList<Row> all = rows(sizes, spacing, maxWidth);
    if (all.isEmpty())
        return {0, 0};
    qreal width = 0;
    // Gaps lie between rows: three rows have two. Without rows this would be negative, hence the
    // return above.
    qreal height = spacing * qreal(all.size() - 1);
    for (const Row& row : all) {
        width = std::max(width, row.width);
        height += row.height;
    }
    return {width, height};
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // A width smaller than the margins counts as zero, which puts each widget on its own row.
    const qreal inner = std::max(0, width - margins.left() - margins.right());
    return outerSize(size(idealSizes(shownItems()), spacing_, inner)).height();
}

QSize FlowLayout::sizeHint() const
{
    // Asked without a width: everything on one row.
    return outerSize(size(idealSizes(shownItems()), spacing_, unbounded));
}

QSize FlowLayout::minimumSize() const
{
    // The narrowest the flow can get: one widget a row.
    QSizeF widest(0, 0);
    for (const QSizeF& ideal : idealSizes(shownItems()))
        widest = widest.expandedTo(ideal);
    // The height is that of the tallest widget, not of the stacked rows; heightForWidth gives the
    // height for a real width.
    return outerSize(widest);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = shownItems();
    const QList<QSizeF> sizes = idealSizes(items);
    qreal y = inner.top();
    for (const Row& row : rows(sizes, spacing_, inner.width())) {
        qreal x = inner.left();
        for (int index : row.indices) {
            const QSizeF ideal = sizes.at(index);
            // Positions run on as fractions and are rounded only here, so rounding errors do not
            // add up along a row.
            items.at(index)->setGeometry(QRect(QPoint(int(std::lround(x)), int(std::lround(y))), ideal.toSize()));
            x += spacing_ + ideal.width();
        }
        y += spacing_ + row.height;
    }
}

QList<QSizeF> FlowLayout::idealSizes(const QList<QLayoutItem*>& items)
{
    QList<QSizeF> sizes;
    sizes.reserve(items.size());
    for (QLayoutItem* item : items)
        sizes.append(QSizeF(item->sizeHint()));
    return sizes;
}

QSize FlowLayout::outerSize(const QSizeF& inner) const
{
    const QMargins margins = contentsMargins();
    // Rounded up, so that a fraction of a pixel does not cost the last widget its place on the
    // row.
    return QSize(int(std::ceil(inner.width())) + margins.left() + margins.right(),
                 int(std::ceil(inner.height())) + margins.top() + margins.bottom());
}
