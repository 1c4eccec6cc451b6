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
        }
        delete item;
    }
}

} // namespace LayoutRows
