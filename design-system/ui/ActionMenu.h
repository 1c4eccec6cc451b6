#pragma once

#include "design-system/ui/MenuAction.h"

class QAction;
class QMenu;
class QObject;
class QToolButton;
class QWidget;

// Menus built from lists of MenuAction. Each QAction carries its entry's
// object name and is a child of its menu (or widget), so tests find it with
// find() and trigger it without opening a popup.
class ActionMenu {
public:
    // Replaces the menu's entries with the given ones.
    static void fill(QMenu* menu, const QList<MenuAction>& actions);
    static QMenu* build(const QList<MenuAction>& actions, QWidget* parent);
    // A button that opens the menu on press; rebuilds it when called again.
    static void attach(QToolButton* button, const QList<MenuAction>& actions);
    // The widget's context menu (right click), from the list.
    static void setContextActions(QWidget* widget, const QList<MenuAction>& actions);

    static QAction* find(QObject* root, const QString& objectName);
    // Triggers the action; false when there is none or it is disabled.
    static bool trigger(QObject* root, const QString& objectName);

private:
    static QAction* makeAction(const MenuAction& entry, QWidget* parent);
};
