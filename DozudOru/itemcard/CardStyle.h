#pragma once

#include "design-system/TypeScale.h"

#include <QtGui/QPalette>

class DynamicColor;
class QLabel;
class QWidget;
struct Editor;

// The small looks the card's sections share, from the theme's tokens.
namespace CardStyle {

// Gives `widget` the colour's current shade in one role of its palette.
void tint(QWidget* widget, QPalette::ColorRole role, const DynamicColor& colour);
// A wrapping label in a text style and colour.
QLabel* label(QWidget* parent, TypeScale::Style style, const DynamicColor& colour, const QString& text = {});
// The warning that someone else edits the same field: shown, naming the
// first of them, only when `shown` holds and there is someone.
void showRival(QLabel* label, const QList<Editor>& rivals, bool shown);

}  // namespace CardStyle
