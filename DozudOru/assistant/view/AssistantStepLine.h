#pragma once

#include "design-system/TypeScale.h"

#include <QtCore/QString>

class QWidget;

// One step an answer reports ("Looking at your tasks"): the sparkle symbol
// and the text, muted. The live answer uses the footnote size, saved
// replies the caption size.
namespace AssistantStepLine {

QWidget* make(const QString& text, TypeScale::Style style, QWidget* parent = nullptr);

} // namespace AssistantStepLine
