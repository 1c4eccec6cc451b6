/*
 * Answers screen reader queries about a button from its live state, and turns the reader's actions
 * into real clicks or an opened menu. menu() and pressable() decide between the two, and role(),
 * actionNames() and doAction() rely on them, so what is offered matches what is carried out. Texts
 * and actions not handled here come from QAccessibleWidget.
 */
#include "design-system/ui/ButtonAccessible.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace button_accessible {

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    // Asked first for the object's own class: the answer stands for every
    // class it derives from.
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Null for anything but a button lets Qt try its other factories.
    return button ? new ButtonAccessible(button) : nullptr;
}

// The title as a reader says it: without the mark of a mnemonic.
QString spoken(QString text)
{
    // Searching resumes after the removed mark, so a doubled one leaves a literal ampersand:
    // "&Open" becomes "Open", and "Save && Quit" becomes "Save & Quit".
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 1))
        text.remove(at, 1);
    return text;
}

}  // namespace button_accessible

ButtonAccessible::ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button)
{
}

void ButtonAccessible::install()
{
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(&button_accessible::interfaceFor);
}

QAbstractButton* ButtonAccessible::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QMenu* ButtonAccessible::menu() const
{
    if (const auto* push = qobject_cast<const QPushButton*>(button()))
        return push->menu();
    if (const auto* tool = qobject_cast<const QToolButton*>(button()))
        return tool->menu();
    return nullptr;
}

bool ButtonAccessible::pressable() const
{
    if (!menu())
        return true;
    // A push button with a menu fails the cast and so is not pressable; a tool button is, unless
    // its mode is InstantPopup.
    const auto* tool = qobject_cast<const QToolButton*>(button());
    return tool && tool->popupMode() != QToolButton::InstantPopup;
}

QAccessible::Role ButtonAccessible::role() const
{
    if (menu()) {
        const auto* tool = qobject_cast<const QToolButton*>(button());
        // With DelayedPopup a plain press still acts and holding opens the menu, hence the
        // drop-down role. Other buttons with a menu, push buttons included, read as menu buttons.
        return tool && tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown
                                                                       : QAccessible::ButtonMenu;
    }
    if (!button()->isCheckable())
        return QAccessible::Button;
    // Auto-exclusive buttons switch each other off, so they read as radio buttons.
    return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    QAbstractButton* shown = button();
    state.checkable = shown->isCheckable();
    state.checked = shown->isChecked();
    // A partially checked box also answers true to isChecked(); this flag tells the two apart.
    if (const auto* box = qobject_cast<const QCheckBox*>(shown))
        state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    state.pressed = shown->isDown();
    state.hasPopup = menu() != nullptr;
    if (const auto* push = qobject_cast<const QPushButton*>(shown); push && push->isDefault())
        state.defaultButton = true;
    if (const auto* tool = qobject_cast<const QToolButton*>(shown); tool && tool->autoRaise())
        state.hotTracked = true;
    return state;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    // An accessible name set on the widget comes first; the button's title is only the fallback.
    QString said = QAccessibleWidget::text(kind);
    if (!said.isEmpty())
        return said;
    if (kind == QAccessible::Name)
        return button_accessible::spoken(button()->text());
    // A title of "&Open" gives the Alt+O shortcut, and one without a mnemonic gives an empty text.
    if (kind == QAccessible::Accelerator)
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    return said;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    // A disabled button offers neither menu nor press, and doAction() refuses them as well. A tool
    // button with a delayed menu offers both, the menu first.
    if (widget()->isEnabled()) {
        if (menu())
            names << showMenuAction();
        if (pressable())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
    }
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName)
{
    const bool mine = actionName == toggleAction() || actionName == pressAction() || actionName == showMenuAction();
    if (!mine)
        return QAccessibleWidget::doAction(actionName);
    if (!widget()->isEnabled())
        return;
    // The menu opens as under the pointer, whatever the tool button's way
    // of opening it.
    if (actionName == showMenuAction() || !pressable()) {
        // Also reached by a press or toggle request on a button whose press only opens its menu.
        // If there is no menu, nothing happens.
        if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu())
            push->showMenu();
        else if (auto* tool = qobject_cast<QToolButton*>(button()); tool && tool->menu())
            tool->showMenu();
        // Without this return, opening the menu would be followed by a click.
        return;
    }
    // A click, whichever the reader names: the owner acts on the click,
    // and a chosen button of a group pressed again stays chosen, as under
    // the pointer.
    button()->click();
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    // The shortcut belongs to pressing, so the menu action does not report it; a button without
    // one falls through to the base class.
    if (actionName == toggleAction() || actionName == pressAction())
        if (const QKeySequence keys = button()->shortcut(); !keys.isEmpty())
            return {keys.toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
