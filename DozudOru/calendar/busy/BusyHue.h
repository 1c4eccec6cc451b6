#pragma once

#include <QtGui/QColor>

// The colour of a person in every busy view, from the person's hue alone.
namespace BusyHue {

// Degrees 0–359 at saturation 0.45 and brightness 0.62, opaque.
QColor color(double hue);

}  // namespace BusyHue
