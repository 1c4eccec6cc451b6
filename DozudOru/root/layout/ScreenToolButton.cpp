/*
 * Builds one auto-raising tool button whose square icon takes its side from the type scale, so it
 * follows that title style's size; a given parent owns the button.
 */
#include "DozudOru/root/layout/ScreenToolButton.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtWidgets/QToolButton>

namespace ScreenToolButton {

QToolButton* make(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    const int size = TypeScale::size(TypeScale::Style::title3);
    button->setIconSize(QSize(size, size));
    return button;
}

}  // namespace ScreenToolButton
