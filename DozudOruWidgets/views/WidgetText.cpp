/*
 * Builds styled labels and symbol labels for the widget views. The type-style overload only
 * resolves a font and passes on to the font overload, which picks the label class and limits the
 * height by line count.
 */
#include "DozudOruWidgets/views/WidgetText.h"

#include "design-system/SymbolTable.h"
#include "design-system/ui/ElidedLabel.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

namespace WidgetText {

QLabel* label(const QString& text, TypeScale::Style style, QFont::Weight weight, const QColor& color, int lines,
              QWidget* parent)
{
    return label(text, TypeScale::font(style, weight), color, lines, parent);
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, int lines, QWidget* parent)
{
    QLabel* shown = lines == 1 ? new ElidedLabel(text, parent) : new QLabel(text, parent);
    shown->setFont(font);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, color);
    shown->setPalette(palette);
    // Without this QLabel could take text that looks like markup for rich text.
    shown->setTextFormat(Qt::PlainText);
    if (lines > 1) {
        shown->setWordWrap(true);
        // Caps the height at the wanted lines: a line spacing of 16 with 3 lines gives 50 pixels.
        shown->setMaximumHeight(QFontMetrics(font).lineSpacing() * lines + 2);
        shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return shown;
}

QLabel* symbol(const QString& name, int pixelSize, const QColor& color, QWidget* parent)
{
    auto* shown = new QLabel(parent);
    shown->setPixmap(SymbolTable::pixmap(name, pixelSize, color, 2.0));
    shown->setFixedSize(pixelSize, pixelSize);
    // Fits the pixmap to the fixed square even when it holds more pixels than the label.
    shown->setScaledContents(true);
    return shown;
}

QFont::Weight regular(TypeScale::Style style)
{
    return TypeScale::weight(style);
}

}  // namespace WidgetText
