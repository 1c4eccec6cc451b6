/*
 * Stores a widget's fill as a dynamic property of three texts, from which `of` rebuilds the colour
 * with both schemes intact.
 */
#include "design-system/PaintedFill.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace painted_fill {
constexpr const char* property = "zazorPaintedFill";
} // namespace painted_fill

namespace PaintedFill {

void declare(QWidget* widget, const DynamicColor& fill)
{
    widget->setProperty(painted_fill::property,
                        QStringList{fill.lightText(), fill.darkText(), QString::number(fill.opacity())});
}

std::optional<DynamicColor> of(const QWidget* widget)
{
    const QStringList parts = widget->property(painted_fill::property).toStringList();
    // A widget that declared nothing yields an empty list and so no fill.
    if (parts.size() != 3)
        return std::nullopt;
    return DynamicColor(parts[0], parts[1], parts[2].toDouble());
}

} // namespace PaintedFill
