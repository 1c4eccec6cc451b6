#include "DozudOru/calendar/grids/CalendarTimedCardLayout.h"

#include <algorithm>

CalendarTimedCardLayout CalendarTimedCardLayout::make(int column, int count, int span, double columnWidth)
{
    const double usable = std::max(columnWidth - 4, 4.0);
    const int lanes = std::max(count, 1);
    const double lane = usable / lanes;
    const int covered = std::clamp(span, 1, lanes - std::clamp(column, 0, lanes - 1));
    // The last lane reaches the column's usable edge; the others stop a gap short of their neighbour.
    const bool last = column + covered >= lanes;
    CalendarTimedCardLayout layout;
    layout.offset = lane * column;
    layout.width = std::max(lane * covered - (last ? 0 : gap), 4.0);
    layout.layer = double(column) / lanes;
    return layout;
}
