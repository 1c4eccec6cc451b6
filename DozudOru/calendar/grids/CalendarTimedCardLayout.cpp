/*
 * Computes the shift, width and stacking order of overlapping cards from the column's width and
 * the number of cards.
 */
#include "DozudOru/calendar/grids/CalendarTimedCardLayout.h"

#include <algorithm>

double CalendarTimedCardLayout::usable(double columnWidth)
{
    return std::max(columnWidth - 4, 4.0);
}

double CalendarTimedCardLayout::step(int count, double columnWidth)
{
    const double h = usable(columnWidth);
    // With 100 usable points, two cards shift by 33.3, three by 26; those three are then 48 wide.
    return std::min(h * 0.52 / std::max(count - 1, 1), h / 3);
}

CalendarTimedCardLayout CalendarTimedCardLayout::make(int column, int count, double columnWidth)
{
    const int n = std::max(count, 1);
    const double s = step(n, columnWidth);
    CalendarTimedCardLayout layout;
    layout.offset = s * column;
    layout.width = std::max(usable(columnWidth) - s * (n - 1), 4.0);
    layout.layer = double(column) / n;
    return layout;
}
