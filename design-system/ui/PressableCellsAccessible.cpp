/*
 * Answers a screen reader by asking the widget's PressableCells anew on each call, with one child
 * interface per position. childCount is the bound the lookups share: child and indexOfChild check
 * against it, childAt loops within it and focusChild goes through child, so a hidden widget yields
 * no cell by any of them.
 */
#include "design-system/ui/PressableCellsAccessible.h"

#include "design-system/ui/PressableCellAccessible.h"
#include "design-system/ui/PressableCells.h"

PressableCellsAccessible::PressableCellsAccessible(QWidget* widget, PressableCells* cells)
    : QAccessibleWidget(widget, cells->cellsRole()), cells_(cells)
{
}

int PressableCellsAccessible::childCount() const
{
    // A hidden widget (a map under the world that stands in for it) has
    // nothing to press, so its cells leave the tree until it shows again.
    return widget()->isVisible() ? cells_->cellCount() : 0;
}

QAccessibleInterface* PressableCellsAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_.get(index, [&] { return new PressableCellAccessible(widget(), cells_, index); });
}

int PressableCellsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // When 5 cells shrink to 3, the interface once made for position 4 gives -1 here, as does one
    // that is no child.
    const std::optional<int> index = children_.keyOf(child);
    return index && *index < childCount() ? *index : -1;
}

QAccessibleInterface* PressableCellsAccessible::childAt(int x, int y) const
{
    const QPointF at = widget()->mapFromGlobal(QPoint(x, y));
    // The last cell lies on top.
    for (int i = childCount() - 1; i >= 0; --i)
        if (cells_->cellContains(i, at))
            return child(i);
    return nullptr;
}

QAccessibleInterface* PressableCellsAccessible::focusChild() const
{
    const std::optional<int> focused = cells_->keyboardCell();
    // An index beyond the present cells becomes null in child.
    return focused && widget()->hasFocus() ? child(*focused) : nullptr;
}

void PressableCellsAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (!object || !object->isWidgetType())
                return nullptr;
            auto* widget = static_cast<QWidget*>(object);
            // PressableCells is no base of QWidget, so only a run-time cast can find it. Null lets
            // Qt ask its other factories.
            if (auto* cells = dynamic_cast<PressableCells*>(widget))
                return new PressableCellsAccessible(widget, cells);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}
