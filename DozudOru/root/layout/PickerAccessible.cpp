#include "DozudOru/root/layout/PickerAccessible.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

PickerAccessible::PickerAccessible(QComboBox* picker) : QAccessibleWidget(picker, QAccessible::ComboBox) {}

QComboBox* PickerAccessible::picker() const
{
    return static_cast<QComboBox*>(widget());
}

QString PickerAccessible::text(QAccessible::Text text) const
{
    if (text == QAccessible::Value)
        return picker()->currentText();
    const QString own = QAccessibleWidget::text(text);
    // A picker nobody named still says what it holds.
    if (text == QAccessible::Name && own.isEmpty())
        return picker()->currentText();
    return own;
}

int PickerAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface* PickerAccessible::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(picker()->view()) : nullptr;
}

int PickerAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child->object() == picker()->view() ? 0 : -1;
}

QStringList PickerAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void PickerAccessible::doAction(const QString& actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction())
        picker()->showPopup();
}

namespace picker_accessible {

QAccessibleInterface* make(const QString&, QObject* object)
{
    auto* picker = qobject_cast<QComboBox*>(object);
    if (picker && !picker->isEditable())
        return new PickerAccessible(picker);
    return nullptr;
}

}  // namespace picker_accessible

void PickerAccessible::install()
{
    // The factory installed last is asked first, and an application installs
    // its own when it starts: this one goes to the front again each time.
    QAccessible::removeFactory(&picker_accessible::make);
    QAccessible::installFactory(&picker_accessible::make);
}

void PickerAccessible::adopt(QComboBox* picker)
{
    install();
    // While a screen reader listens, the picker's first changes (its name,
    // its items) already made Qt's reading of it: that one goes, and the
    // next question makes ours.
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(picker);
    if (reading && !dynamic_cast<PickerAccessible*>(reading))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reading));
}
