#pragma once

#include "design-system/DynamicColor.h"

#include <optional>

class QWidget;

// What a widget that paints its own background fills it with (a card, a
// banner, a segmented track), recorded on the widget so that checks of the
// text on it know the colour behind that text. A widget that fills through
// its palette (autoFillBackground) needs no record.
namespace PaintedFill {

void declare(QWidget* widget, const DynamicColor& fill);
std::optional<DynamicColor> of(const QWidget* widget);

} // namespace PaintedFill
