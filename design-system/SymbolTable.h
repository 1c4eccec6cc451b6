#pragma once

#include "design-system/DynamicColor.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <cstddef>
#include <span>

class QPainter;
class QRectF;

// The icons of the interface. Screens name icons by the dotted symbol
// names of the desktop's symbol set ("person.circle", "magnifyingglass");
// this table maps each name to a glyph of the Material Design Icons font,
// which ships with the library. A name missing from the table draws a
// neutral ring, never nothing, and is logged once.
//
// Write symbol names in code either as a literal argument of a SymbolTable
// function or as "person.circle"_sym: the symbol test reads the sources for both
// forms and fails on a name that the table lacks.
class SymbolTable {
public:
    struct Entry {
        const char16_t* name;      // the symbol name screens use
        const char16_t* glyphName; // the font's own name for the glyph
        char32_t codepoint;
    };

    // Sorted by name.
    static std::span<const Entry> entries();

    static bool contains(QStringView name);
    // The glyph of a name; the neutral glyph for an unknown name.
    static char32_t codepoint(QStringView name);
    static char32_t neutralCodepoint();

    // The icon font's family, registered on first use.
    static QString fontFamily();
    static QFont font(int pixelSize);

    // Draws the glyph centred in the rectangle, as tall as the rectangle.
    static void paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color);
    static QPixmap pixmap(QStringView name, int pixelSize, const QColor& color,
                          qreal devicePixelRatio = 1.0);
    // An icon whose colour is resolved each time it is drawn, so it follows
    // the appearance. Disabled icons are drawn at reduced opacity.
    static QIcon icon(QStringView name, const DynamicColor& color);
};

// A symbol name written in code: "checkmark.circle"_sym.
inline QString operator""_sym(const char* name, std::size_t length)
{
    return QString::fromLatin1(name, qsizetype(length));
}
