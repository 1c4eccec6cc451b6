/*
 * Measuring and placing go through one routine, arrange, so the height promised for a width is the
 * height setGeometry then uses. heightForWidth takes the margins off, runs arrange without
 * applying and adds the vertical margins back; setGeometry runs it again with applying on. The
 * size hint, also the minimum, is a single column of the narrowest cell.
 */
#include "DozudOru/root/layout/AdaptiveGridLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

AdaptiveGridLayout::AdaptiveGridLayout(int minimumCellWidth, int spacing, QWidget* parent)
    : ItemListLayout(parent), minimumCellWidth_(minimumCellWidth), spacing_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

int AdaptiveGridLayout::columns(int width, int minimumCellWidth, int spacing)
{
    // n columns need n cells but only n - 1 gaps, so one gap is added to the width before
    // dividing. With cells of 160 and a spacing of 10, a width of 500 gives 510 / 170 = 3 columns,
    // and 499 gives 2. The inner max keeps the divisor above zero.
    return std::max(1, (width + spacing) / std::max(1, minimumCellWidth + spacing));
}

Qt::Orientations AdaptiveGridLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool AdaptiveGridLayout::hasHeightForWidth() const
{
    return true;
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return arrange(QRect(0, 0, std::max(0, width - margins.left() - margins.right()), 0), false) + margins.top() +
           margins.bottom();
}

QSize AdaptiveGridLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = minimumCellWidth_ + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize AdaptiveGridLayout::minimumSize() const
{
    return sizeHint();
}

void AdaptiveGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect.marginsRemoved(contentsMargins()), true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const
{
    const QList<QLayoutItem*> shown = shownItems();
    if (shown.isEmpty())
        return 0;
    const int across = columns(rect.width(), minimumCellWidth_, spacing_);
    // The width left for cells once the gaps are out. A rectangle narrower than one cell still
    // gets a cell of full minimum width, which then runs past its right edge.
    const int room = std::max(across * minimumCellWidth_, rect.width() - spacing_ * (across - 1));
    int y = rect.top();
    for (qsizetype first = 0; first < shown.size(); first += across) {
        const qsizetype last = std::min<qsizetype>(first + across, shown.size());
        int height = 0;
        for (qsizetype i = first; i < last; ++i) {
            QLayoutItem* item = shown.at(i);
            const int column = int(i - first);
            // Edges are cut from the running total, so the pixels lost to rounding are spread out
            // and the last cell ends exactly at the edge: a room of 500 in 3 columns gives 166,
            // 167 and 167. The placing loop below must use the same formula.
            const int cell = room * (column + 1) / across - room * column / across;
            height = std::max(height, item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height());
        }
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const int column = int(i - first);
                const int left = room * column / across;
                const int cell = room * (column + 1) / across - left;
                shown.at(i)->setGeometry(QRect(rect.left() + left + spacing_ * column, y, cell, height));
            }
        }
        y += height + spacing_;
    }
    // Each row added a gap after itself; the last one's is taken off.
    return y - spacing_ - rect.top();
}
