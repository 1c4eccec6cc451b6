#pragma once

#include <QtGui/QColor>

class QWidget;

// Records the colour a widget face or panel paints behind its texts, so
// that the gallery's contrast check reads the right background.
namespace WidgetFill {

void declare(QWidget* widget, const QColor& fill);

}  // namespace WidgetFill
