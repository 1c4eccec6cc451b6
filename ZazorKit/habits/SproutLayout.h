#pragma once

#include "ZazorKit/tasks/HabitMath.h"

#include <QtCore/QList>

// The pixels of the little plant that shows a habit's growth stage, on a
// 12 by 12 grid counted from the top left corner. Every stage stands on the
// same ground bar: row 10, columns 2 to 9.
namespace SproutLayout {

// What a pixel is; the drawing gives each its colour.
enum class Part { stem, leaf, bloom, soil, dry };

struct Pixel {
    int x = 0;
    int y = 0;
    Part part = Part::leaf;
    bool operator==(const Pixel&) const = default;
};

inline constexpr int grid = 12;
inline constexpr int groundRow = 10;
inline constexpr int groundFrom = 2;
inline constexpr int groundWidth = 8;

// The stage's pixels, stems from the bottom up first; no two share a cell.
const QList<Pixel>& pixels(HabitMath::Stage stage);

}  // namespace SproutLayout
