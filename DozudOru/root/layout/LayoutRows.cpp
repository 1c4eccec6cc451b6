#include "DozudOru/root/layout/LayoutRows.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace LayoutRows {

void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout* nested = item->layout()) {
            // A nested row's widgets belong to the outer widget, not to the
            // row: they go the same way.
            clear(nested);
        }
        delete item;
    }
}

} // namespace LayoutRows
