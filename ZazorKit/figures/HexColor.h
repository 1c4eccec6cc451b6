#pragma once

#include <QtCore/QStringView>
#include <QtGui/QColor>

// Colour texts of the design system ("#B04E2A"). The reading is lenient on
// purpose and the same everywhere a drawn figure turns text into a colour:
// every "#" is dropped wherever it stands, then an unsigned 64-bit hex
// number is scanned (leading white space skipped, optional 0x, the longest
// run of hex digits, saturating on overflow, 0 when there are none), and
// its low 24 bits give red, green and blue. No three-digit expansion, no
// alpha from eight digits: "#FFF" is (0, 15, 255).
class HexColor {
public:
    static quint64 scan(QStringView text);
    // A fixed, opaque sRGB colour.
    static QColor color(QStringView text);
};
