#pragma once

#include "design-system/TypeScale.h"

#include <QtCore/QString>

class DynamicColor;
class QLabel;
class QWidget;

// The wrapped plain-text lines of the chat AI views (notes, notices,
// failures), named for tests and themed with a colour token.
namespace TalkAiLabel {

QLabel* make(const QString& name, TypeScale::Style style, const DynamicColor& colour, QWidget* parent = nullptr);

}  // namespace TalkAiLabel
