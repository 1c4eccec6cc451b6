#pragma once

#include <QtGui/QColor>

// Mixing of colours in a perceptual space (Oklab), so that a shade darkens
// evenly whatever its hue: the painted faces of boxes and walls take their
// shadows from here.
namespace ColorMix {

// The colour moved the fraction toward black (0 keeps it, 1 is black); its
// opacity is kept.
QColor towardBlack(const QColor& color, double fraction);
// The colour moved the fraction toward `other` (0 keeps it, 1 is `other`),
// opacity included.
QColor mix(const QColor& color, const QColor& other, double fraction);
// The colour without saturation: the grey of its own lightness; its
// opacity is kept.
QColor grey(const QColor& color);

} // namespace ColorMix
