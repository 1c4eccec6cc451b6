/*
 * Turns lists of MenuAction into QActions for popup menus, tool buttons and widget context menus.
 * Each of these paths builds its entries with makeAction(), which calls fill() again for a
 * submenu, so nesting can go to any depth. Ownership follows the parent passed in, and refilling
 * depends on it to drop the old entries. find() and trigger() then reach the results by object
 * name through the object tree.
 */
#include "design-system/ui/ActionMenu.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace action_menu {

// Marks the actions that setContextActions added, so that a later call
// replaces them and leaves the widget's other actions alone.
constexpr const char* contextProperty = "zazorContextAction";

} // namespace action_menu

QAction* ActionMenu::makeAction(const MenuAction& entry, QWidget* parent)
{
    auto* action = new QAction(entry.text, parent);
    action->setObjectName(entry.objectName);
    // A separator stops here: its symbol, state, submenu and callback are ignored.
    if (entry.separator) {
        action->setSeparator(true);
        return action;
    }
    // When an entry is both destructive and warning, the danger colour wins.
    if (!entry.symbol.isEmpty())
        action->setIcon(SymbolTable::icon(entry.symbol, entry.destructive ? Theme::danger()
                                                        : entry.warning   ? Theme::warning()
                                                                          : Theme::text()));
    action->setEnabled(entry.enabled);
    // The style reads these to colour the entry's text.
    action->setProperty("destructive", entry.destructive);
    action->setProperty("warning", entry.warning);
    // An entry with no checked value is a plain one; a value of false still makes it checkable,
    // just not ticked.
    if (entry.checked) {
        action->setCheckable(true);
        action->setChecked(*entry.checked);
    }
    if (!entry.submenu.isEmpty()) {
        // A child of the same widget, so that find() reaches its actions.
        auto* sub = new QMenu(entry.text, parent);
        // An entry named "sort" gets a submenu named "sort.menu", so the two can be told apart by
        // name.
        sub->setObjectName(entry.objectName + QLatin1String(".menu"));
        fill(sub, entry.submenu);
        action->setMenu(sub);
        // The submenu lives as long as its action.
        QObject::connect(action, &QObject::destroyed, sub, &QObject::deleteLater);
    }
    if (entry.perform)
        QObject::connect(action, &QAction::triggered, action, [perform = entry.perform] { perform(); });
    return action;
}

void ActionMenu::fill(QMenu* menu, const QList<MenuAction>& actions)
{
    // QMenu::clear() also deletes the actions that this menu owns and nothing else shows, which is
    // why makeAction() gets the menu as parent.
    menu->clear();
    for (const MenuAction& entry : actions)
        menu->addAction(makeAction(entry, menu));
}

QMenu* ActionMenu::build(const QList<MenuAction>& actions, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    fill(menu, actions);
    return menu;
}

void ActionMenu::attach(QToolButton* button, const QList<MenuAction>& actions)
{
    QMenu* menu = button->menu();
    // Only a menu the button owns is refilled. One belonging to someone else keeps its entries and
    // is merely replaced on this button.
    if (!menu || menu->parent() != button) {
        menu = new QMenu(button);
        button->setMenu(menu);
    }
    fill(menu, actions);
    button->setPopupMode(QToolButton::InstantPopup);
}

void ActionMenu::setContextActions(QWidget* widget, const QList<MenuAction>& actions)
{
    const auto existing = widget->actions();
    for (QAction* action : existing) {
        if (action->property(action_menu::contextProperty).toBool()) {
            widget->removeAction(action);
            // Removal takes the action off the widget at once, while deletion waits for the event
            // loop, so an action may rebuild the list from its own triggered handler.
            action->deleteLater();
        }
    }
    for (const MenuAction& entry : actions) {
        QAction* action = makeAction(entry, widget);
        action->setProperty(action_menu::contextProperty, true);
        widget->addAction(action);
    }
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QAction* ActionMenu::find(QObject* root, const QString& objectName)
{
    const auto found = root->findChildren<QAction*>(objectName);
    // A replaced context action may still wait for deletion.
    for (QAction* action : found) {
        // A retired context action has been removed from its widget and has no associated objects,
        // so it is passed over in favour of its replacement with the same name.
        if (!action->property(action_menu::contextProperty).toBool()
            || action->associatedObjects().size() > 0)
            return action;
    }
    return nullptr;
}

bool ActionMenu::trigger(QObject* root, const QString& objectName)
{
    QAction* action = find(root, objectName);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}
