#include "DozudOru/calendar/CalendarWidgets.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QToolButton>

namespace CalendarWidgets {

QToolButton* toolButton(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    const int size = TypeScale::size(TypeScale::Style::title3);
    button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    button->setIconSize(QSize(size, size));
    return button;
}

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

}  // namespace CalendarWidgets
