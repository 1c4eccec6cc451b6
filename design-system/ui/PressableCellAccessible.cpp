/*
 * Presents one cell of a painted widget to screen readers, looking up its label, area, selection
 * and focus in PressableCells by index on each call, so nothing is cached here. Most answers first
 * pass isValid, because the widget can go or the cells can become fewer while a reader still holds
 * this element.
 */
#include "design-system/ui/PressableCellAccessible.h"

#include "design-system/ui/PressableCells.h"


PressableCellAccessible::PressableCellAccessible(QWidget* widget, PressableCells* cells, int index)
    : PaintedPartAccessible(widget), cells_(cells), index_(index)
{
}

bool PressableCellAccessible::isValid() const
{
    // The widget is tested first, so cells_ is not touched once it is gone.
    return widget_ && index_ < cells_->cellCount();
}

QAccessibleInterface* PressableCellAccessible::parent() const
{
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
}

QString PressableCellAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid())
        return {};
    return cells_->cellLabel(index_);
}

QRect PressableCellAccessible::rect() const
{
    if (!isValid())
        return {};
    // Rounded outward to whole pixels: a cell from 10.4 to 30.6 across becomes 10 to 31, 21 wide.
    const QRect local = cells_->cellArea(index_).toAlignedRect();
    return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State PressableCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // An empty optional means the cell has no notion of selection, which differs from being
    // unselected.
    if (const std::optional<bool> selected = cells_->cellSelected(index_)) {
        state.selectable = true;
        state.selected = *selected;
    }
    state.focusable = cells_->cellsTakeFocus();
    // The widget holds the real keyboard focus; the cell counts as focused only while it is also
    // the keyboard cell.
    state.focused = widget_->hasFocus() && cells_->keyboardCell() == index_;
    // A hidden widget's places are hidden with it (a map under the world
    // that stands in for it), as its own state says.
    state.invisible = !widget_->isVisible();
    // Scrolled or panned out of the widget, or hidden.
    state.offscreen = state.invisible || !widget_->rect().intersects(cells_->cellArea(index_).toAlignedRect());
    return state;
}

void* PressableCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Screen readers reach the actions below through this cast.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList PressableCellAccessible::actionNames() const
{
    if (cells_->cellsTakeFocus())
        return {pressAction(), setFocusAction()};
    return {pressAction()};
}

void PressableCellAccessible::doAction(const QString& actionName)
{
    // The cell may have gone since the reader listed its actions.
    if (!isValid())
        return;
    if (actionName == pressAction())
        cells_->pressCell(index_);
    else if (actionName == setFocusAction() && cells_->cellsTakeFocus())
        cells_->focusCell(index_);
}
