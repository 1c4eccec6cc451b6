#include "design-system/ui/ChoiceButtonAccessible.h"

#include <QtCore/QVariant>
#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

namespace choice_button_accessible {

constexpr char property[] = "zazor.accessibleChoice";

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    // Asked once per class of the object, most derived first: the answer
    // is the object's own.
    if (!object || !object->property(property).toBool()
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* button = qobject_cast<QAbstractButton*>(object);
    return button ? new ChoiceButtonAccessible(button) : nullptr;
}

// The title as a reader says it: without the mark of a mnemonic.
QString spoken(QString text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 1))
        text.remove(at, 1);
    return text;
}

}  // namespace choice_button_accessible

ChoiceButtonAccessible::ChoiceButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button)
{
}

void ChoiceButtonAccessible::apply(QAbstractButton* button)
{
    static const bool installed = [] {
        QAccessible::installFactory(&choice_button_accessible::interfaceFor);
        return true;
    }();
    (void)installed;
    button->setProperty(choice_button_accessible::property, true);
    // Qt makes a widget's interface at its first accessibility event even
    // with no reader listening (a title set in a constructor): one made
    // before now is Qt's own button, which gives way to this one.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(button);
    if (made && !dynamic_cast<ChoiceButtonAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAbstractButton* ChoiceButtonAccessible::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::Role ChoiceButtonAccessible::role() const
{
    if (!button()->isCheckable())
        return QAccessible::Button;
    return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State ChoiceButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    QAbstractButton* shown = button();
    state.checkable = shown->isCheckable();
    state.checked = shown->isChecked();
    state.pressed = shown->isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(shown); push && push->isDefault())
        state.defaultButton = true;
    return state;
}

QString ChoiceButtonAccessible::text(QAccessible::Text kind) const
{
    QString said = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && said.isEmpty())
        said = choice_button_accessible::spoken(button()->text());
    return said;
}

QStringList ChoiceButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void ChoiceButtonAccessible::doAction(const QString& actionName)
{
    if (actionName != toggleAction() && actionName != pressAction())
        return QAccessibleWidget::doAction(actionName);
    // A click, whichever the reader names: the owner chooses on the click,
    // and a chosen button pressed again acts as it does under the pointer.
    if (widget()->isEnabled())
        button()->click();
}

QStringList ChoiceButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == toggleAction() || actionName == pressAction())
        if (const QKeySequence keys = button()->shortcut(); !keys.isEmpty())
            return {keys.toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
