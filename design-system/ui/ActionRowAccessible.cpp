/*
 * Describes one list row by looking its number up in the model again for each answer. No model
 * index is stored, since one could go stale when rows change. When the view, the model or the row
 * is gone, index() is invalid, and name, rectangle and state fall back to empty or invalid
 * answers.
 */
#include "design-system/ui/ActionRowAccessible.h"

#include "design-system/ui/AccessibleActions.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QAbstractItemView>

ActionRowAccessible::ActionRowAccessible(QAbstractItemView* view, int row) : PaintedPartAccessible(view), row_(row) {}

QAbstractItemView* ActionRowAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but an item view.
    return static_cast<QAbstractItemView*>(widget_.data());
}

QModelIndex ActionRowAccessible::index() const
{
    QAbstractItemView* list = view();
    if (!list || !list->model())
        return {};
    // Row 4 of a three-row list gives an invalid index here, which is how isValid() turns false.
    // Rows are counted under the view's root index, as in the parent list.
    return list->model()->index(row_, 0, list->rootIndex());
}

bool ActionRowAccessible::isValid() const
{
    return index().isValid();
}

QAccessibleInterface* ActionRowAccessible::parent() const
{
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
}

QString ActionRowAccessible::text(QAccessible::Text kind) const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    if (kind == QAccessible::Name) {
        const QString spoken = row.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? row.data(Qt::DisplayRole).toString() : spoken;
    }
    if (kind == QAccessible::Description)
        return row.data(Qt::AccessibleDescriptionRole).toString();
    return {};
}

QRect ActionRowAccessible::rect() const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    const QRect local = view()->visualRect(row);
    // visualRect() is in viewport coordinates, so the viewport does the mapping; mapping from the
    // view would be off by its frame.
    return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ActionRowAccessible::state() const
{
    QAccessible::State state;
    const QModelIndex row = index();
    if (!row.isValid()) {
        state.invalid = true;
        return state;
    }
    QAbstractItemView* list = view();
    state.selectable = true;
    state.selected = list->selectionModel() && list->selectionModel()->isSelected(row);
    state.focusable = true;
    state.focused = list->hasFocus() && list->currentIndex() == row;
    // A row that is partly scrolled out still intersects the viewport and counts as on screen.
    state.offscreen = !list->viewport()->rect().intersects(list->visualRect(row));
    // A row without a check state is not checkable at all; a partially checked one is checkable
    // but not reported as checked.
    if (const QVariant check = row.data(Qt::CheckStateRole); check.isValid()) {
        state.checkable = true;
        state.checked = Qt::CheckState(check.toInt()) == Qt::Checked;
    }
    return state;
}

void* ActionRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*: the action interface is a second base
    // class and may sit at another address than the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ActionRowAccessible::actionNames() const
{
    QStringList names;
    for (const AccessibleAction& action : AccessibleActions::ofRow(view(), index()))
        names << action.name;
    return names;
}

void ActionRowAccessible::doAction(const QString& actionName)
{
    AccessibleActions::run(AccessibleActions::ofRow(view(), index()), actionName);
}
