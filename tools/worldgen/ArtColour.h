#pragma once

#include <QtCore/QString>
#include <QtGui/QRgb>

#include <optional>

// Colour texts of the world's art: a number sign and six hexadecimal digits.
// The generator accepts nothing else, so that every colour the world reads
// back has one spelling.
namespace ArtColour {

// The opaque colour of a "#rrggbb" text, or none for any other shape.
std::optional<QRgb> parse(const QString& text);
// The lower-case "#rrggbb" text of a colour; alpha is dropped.
QString text(QRgb colour);
// Per channel toward another colour by f (0 to 1), rounded half away from zero.
QRgb mix(QRgb from, QRgb to, double f);

}  // namespace ArtColour
