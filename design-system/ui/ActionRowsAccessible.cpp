/*
 * Presents an item view as a list, with one lazily made child per row number. The child count
 * comes from the model each time, while children_ may still hold children for rows that have since
 * gone, so lookups are checked against the current count.
 */
#include "design-system/ui/ActionRowsAccessible.h"

#include "design-system/ui/ActionRowAccessible.h"

#include <QtWidgets/QAbstractItemView>

ActionRowsAccessible::ActionRowsAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}

QAbstractItemView* ActionRowsAccessible::view() const
{
    return static_cast<QAbstractItemView*>(widget());
}

int ActionRowsAccessible::childCount() const
{
    return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
}

QAccessibleInterface* ActionRowsAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_.get(index, [&] { return new ActionRowAccessible(view(), index); });
}

int ActionRowsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::optional<int> row = children_.keyOf(child);
    // If the list shrinks from five rows to three, the kept child for row 4 gets -1 here.
    return row && *row < childCount() ? *row : -1;
}

QAccessibleInterface* ActionRowsAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, but indexAt() expects viewport ones.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ActionRowsAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}
