#include "DozudOru/calendar/grids/CalendarTimedCardLayout.h"

#include <algorithm>

CalendarTimedCardLayout CalendarTimedCardLayout::make(int column, int count, double columnWidth)
{
    const double usable = std::max(columnWidth - 4, 4.0);
    const double step = std::min(usable * 0.52 / std::max(count - 1, 1), usable / 3);
    CalendarTimedCardLayout layout;
    layout.offset = step * column;
    layout.width = std::max(usable - step * (count - 1), 4.0);
    layout.layer = count > 0 ? double(column) / count : 0;
    return layout;
}
