#pragma once

#include "design-system/TypeScale.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

class QLabel;
class QWidget;

// The labels the widget views are made of.
namespace WidgetText {

// A text in a type style; `lines` above 1 wraps up to that many lines, 1
// keeps one line and ends it with an ellipsis when it is too long.
QLabel* label(const QString& text, TypeScale::Style style, QFont::Weight weight, const QColor& color, int lines = 1,
              QWidget* parent = nullptr);
QLabel* label(const QString& text, const QFont& font, const QColor& color, int lines = 1, QWidget* parent = nullptr);
// A symbol of the icon set at a pixel size.
QLabel* symbol(const QString& name, int pixelSize, const QColor& color, QWidget* parent = nullptr);
// The weight a type style has by default.
QFont::Weight regular(TypeScale::Style style);

}  // namespace WidgetText
