#pragma once

#include <QtCore/QtGlobal>

// Lays a number of things out on a grid of at most four columns and centres
// that grid on a room floor of at least 3 × 3 cells.
namespace WorldLayout {

inline constexpr qint64 maxColumns = 4;

struct Grid {
    qint64 columns = 1;
    qint64 rows = 1;

    bool operator==(const Grid&) const = default;
};

struct Cell {
    qint64 col = 0;
    qint64 row = 0;

    bool operator==(const Cell&) const = default;
};

// Nothing still takes one cell.
Grid grid(qint64 count);
Grid roomFloor(qint64 count);
// Where grid(count) starts on roomFloor(count).
Cell offset(qint64 count);
// The cell of the index-th thing on a grid `columns` wide (columns > 0).
Cell cell(qint64 index, qint64 columns);

}  // namespace WorldLayout
