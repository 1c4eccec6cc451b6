#pragma once

// Where one timed card sits across its day column when cards overlap: the
// cards of a cluster cascade to the right, each shifted by one step and drawn
// above the one before, all of one width.
struct CalendarTimedCardLayout {
    // From the left edge of the column's usable area (2 points in from the
    // column's edge).
    double offset = 0;
    double width = 0;
    // column / count: 0 for the first, below 1 for all.
    double layer = 0;

    bool operator==(const CalendarTimedCardLayout&) const = default;

    // The usable width is the column less 4 points (at least 4); the cascade
    // spans at most 52 % of it and a card is never narrower than 4 points.
    static CalendarTimedCardLayout make(int column, int count, double columnWidth);
};
