/*
 * Hands a fill to PaintedFill as an alpha-free hex string given twice, with its opacity separate.
 */
#include "DozudOruWidgets/views/WidgetFill.h"

#include "design-system/PaintedFill.h"

namespace WidgetFill {

void declare(QWidget* widget, const QColor& fill)
{
    const QString rgb = fill.name(QColor::HexRgb);
    PaintedFill::declare(widget, DynamicColor(rgb, rgb, fill.alphaF()));
}

}  // namespace WidgetFill
