#pragma once

#include "design-system/TypeScale.h"

#include <QtCore/QString>

class DynamicColor;
class QLabel;
class QWidget;

// Small pieces the invitation and merge screens share.
namespace GuestsWidgets {

// A wrapped plain-text line in a style and colour.
QLabel* line(const QString& name, const QString& text, TypeScale::Style style, const DynamicColor& colour);
// A label at the leading edge and its value at the trailing edge (the
// value selectable, muted).
QWidget* labelled(const QString& name, const QString& label, const QString& value);
// A row of a text and, at its trailing edge, whatever `trailing` is.
QWidget* row(const QString& name, QWidget* leading, QWidget* trailing);

}  // namespace GuestsWidgets
