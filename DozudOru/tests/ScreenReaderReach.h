#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <functional>

// What a screen reader reaches under `root`, walking the accessibility tree
// as it does: every element that does not report itself invisible, and
// what lies inside it.
inline QList<QObject*> reachedByScreenReaders(QWidget* root)
{
    QList<QObject*> reached;
    const std::function<void(QAccessibleInterface*)> walk = [&reached, &walk](QAccessibleInterface* at) {
        if (!at || at->state().invisible)
            return;
        if (at->object())
            reached.append(at->object());
        for (int i = 0; i < at->childCount(); ++i)
            walk(at->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return reached;
}
