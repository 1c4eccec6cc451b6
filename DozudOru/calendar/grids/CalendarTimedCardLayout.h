#pragma once

// Where one timed card sits across its day column when cards overlap: the
// lanes of a cluster split the column's usable width evenly and a card fills
// the lanes it covers, a hairline gap apart from its neighbours.
struct CalendarTimedCardLayout {
    // Between two cards side by side.
    static constexpr double gap = 2;

    // From the left edge of the column's usable area (2 points in from the
    // column's edge).
    double offset = 0;
    double width = 0;
    // column / count: 0 for the first, below 1 for all.
    double layer = 0;

    bool operator==(const CalendarTimedCardLayout&) const = default;

    // The usable width is the column less 4 points (at least 4); a card is
    // never narrower than 4 points.
    static CalendarTimedCardLayout make(int column, int count, int span, double columnWidth);
};
