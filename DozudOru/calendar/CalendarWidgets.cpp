#include "DozudOru/calendar/CalendarWidgets.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QToolButton>

namespace CalendarWidgets {

void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Until it goes, it still goes with its old parent: what it
            // shows (a model the parent owns) may end with the parent.
            if (QWidget* parent = widget->parentWidget())
                QObject::connect(parent, &QObject::destroyed, widget, [widget] { delete widget; });
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace CalendarWidgets
