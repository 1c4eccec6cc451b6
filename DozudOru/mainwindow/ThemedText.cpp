/*
 * Sets a label's font and colour, or its symbol picture, at once and again whenever the appearance
 * changes. Both apply() forms end in paintWith(), symbol() redraws its pixmap, and label() makes a
 * wrapping label on top of apply().
 */
#include "DozudOru/mainwindow/ThemedText.h"

#include "design-system/Appearance.h"
#include "design-system/DynamicColor.h"
#include "design-system/SymbolTable.h"

#include <QtWidgets/QLabel>

namespace themed_text {

void paintWith(QLabel* label, const DynamicColor& color)
{
    // Starting from the label's own palette keeps the roles not set here.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    palette.setColor(QPalette::Text, color.current());
    // A label laid over a button draws in the button's text role.
    palette.setColor(QPalette::ButtonText, color.current());
    label->setPalette(palette);
}

}  // namespace themed_text

namespace ThemedText {

void apply(QLabel* label, TypeScale::Style style, const DynamicColor& color)
{
    apply(label, TypeScale::font(style), color);
}

void apply(QLabel* label, const QFont& font, const DynamicColor& color)
{
    label->setFont(font);
    themed_text::paintWith(label, color);
    // The label is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards. The colour is captured by value, so the caller's object need
    // not live on.
    QObject::connect(&Appearance::instance(), &Appearance::schemeChanged, label,
                     [label, color] { themed_text::paintWith(label, color); });
}

void symbol(QLabel* label, const QString& name, TypeScale::Style style, const DynamicColor& color)
{
    // A pixmap has its colour drawn in, so a new scheme needs a new pixmap, not just a palette;
    // the pixel ratio is read afresh each time too.
    const auto paint = [label, name, style, color] {
        label->setPixmap(SymbolTable::pixmap(name, TypeScale::size(style), color.current(), label->devicePixelRatioF()));
    };
    paint();
    QObject::connect(&Appearance::instance(), &Appearance::schemeChanged, label, paint);
}

QLabel* label(const QString& text, TypeScale::Style style, const DynamicColor& color)
{
    // Made without a parent: the caller must place it in a layout or delete it.
    auto* made = new QLabel(text);
    made->setWordWrap(true);
    apply(made, style, color);
    return made;
}

}  // namespace ThemedText
