#pragma once

#include "design-system/TypeScale.h"

class DynamicColor;
class QLabel;
class QString;

// Gives a label a style of the type scale and a colour token, and gives it
// the token's colour again whenever the appearance changes (a colour set on
// a widget's palette would otherwise keep its first value).
namespace ThemedText {

void apply(QLabel* label, TypeScale::Style style, const DynamicColor& color);
void apply(QLabel* label, const QFont& font, const DynamicColor& color);
// Shows a symbol of the symbol table on a label, as tall as the style's
// text, in the token's colour of the appearance on screen.
void symbol(QLabel* label, const QString& name, TypeScale::Style style, const DynamicColor& color);
// A new word-wrapped label of this text, style and colour.
QLabel* label(const QString& text, TypeScale::Style style, const DynamicColor& color);

}  // namespace ThemedText
