#pragma once

// Where one timed card sits across its day column when cards overlap: the
// cards of a cluster fan out as a cascade, each further one shifted right by
// one step and drawn above the one before, all of one width, so that every
// card keeps a readable width and its start stays visible under the next.
struct CalendarTimedCardLayout {
    // From the left edge of the column's usable area (2 points in from the
    // column's edge).
    double offset = 0;
    double width = 0;
    // column / count: 0 for the first, below 1 for all.
    double layer = 0;

    bool operator==(const CalendarTimedCardLayout&) const = default;

    // The usable width is the column less 4 points (at least 4).
    static double usable(double columnWidth);
    // The shift between two neighbouring cards of a cluster of `count`: a
    // third of the usable width for two, so that the cascade spans 0.52 of
    // it from three on.
    static double step(int count, double columnWidth);
    // A card is never narrower than 4 points.
    static CalendarTimedCardLayout make(int column, int count, double columnWidth);
};
