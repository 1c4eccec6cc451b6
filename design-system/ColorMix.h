#pragma once

#include <QtGui/QColor>

// Mixing of colours in a perceptual space (Oklab), so that a shade darkens
// evenly whatever its hue: the painted faces of boxes and walls take their
// shadows from here.
namespace ColorMix {

// The colour moved the fraction toward black (0 keeps it, 1 is black); its
// opacity is kept.
QColor towardBlack(const QColor& color, double fraction);

} // namespace ColorMix
