#pragma once

#include "api/records/PresenceMode.h"

#include <QtGui/QColor>

class Sketch;

// The prop drawn over an avatar figure for what the person is doing: a
// laptop, a barbell, a blanket with drifting z letters, a car, a pan, a
// broom, a book or a cup, in the figure's units. Most of them move as pure
// functions of the time; drawn still, each rests in a fixed pose.
namespace AvatarProps {

struct Frame {
    // Seconds since 2001-01-01 UTC.
    double t = 0;
    bool still = true;
    bool kid = false;
    QColor ink;
    QColor honey;
};

void paint(const Sketch& sketch, PresenceMode mode, const Frame& frame);

// The timing functions of the props: 0 → 1 → 0 over `period` seconds; the
// fractional part; a tent that is 1 halfway.
double ease(double t, double period);
double frac(double x);
double tri(double f);

// The drift of a z letter (0 to 1) and its opacity, `phase` seconds behind.
struct Drift {
    double b;
    double opacity;
};
Drift letter(const Frame& frame, double phase);
// The rise of steam (g) and its opacity.
struct Steam {
    double g;
    double opacity;
};
Steam steam(const Frame& frame);
// The broom's swing in degrees.
double swing(const Frame& frame);

}  // namespace AvatarProps
