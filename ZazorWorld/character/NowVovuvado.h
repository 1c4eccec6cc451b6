#pragma once

#include <QtCore/QRectF>

class QPainter;

// The mascot walking to and fro on the calendar's now line: 18 × 22 points,
// at 12 points a second across its day column, bobbing a point on every
// other quarter second. Every frame follows from the clock alone.
namespace NowVovuvado {

inline constexpr double width = 18;
inline constexpr double height = 22;

struct Pose {
    bool step = false;
    double dx = 8;
    double dy = 0;
    bool mirrored = false;
    bool operator==(const Pose&) const = default;
};

// The room the figure walks in a column this wide.
double travel(double columnWidth);
// Whether it walks at all: not while motion is calm or in a narrow column.
bool walks(double columnWidth, bool still);
// The pose at `t` seconds of a steady clock.
Pose pose(double columnWidth, double t, bool still);
// Draws the pose in a frame whose left edge is the column's; nothing
// without the world's art.
void paint(QPainter& painter, const QRectF& frame, const Pose& pose);

}  // namespace NowVovuvado
