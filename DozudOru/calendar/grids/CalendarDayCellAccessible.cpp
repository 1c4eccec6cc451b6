/*
 * Answers a screen reader's questions about one painted day cell, which has no widget of its own.
 * It keeps only a position and asks the cells object for label, place and selection at each call.
 * Queries about the cell check isValid first, because the number of cells can shrink while a
 * reader still holds this object.
 */
#include "DozudOru/calendar/grids/CalendarDayCellAccessible.h"

#include "DozudOru/calendar/grids/CalendarDayCells.h"

#include <QtGui/QWindow>

CalendarDayCellAccessible::CalendarDayCellAccessible(QWidget* widget, CalendarDayCells* cells, int index)
    : widget_(widget), cells_(cells), index_(index)
{
}

bool CalendarDayCellAccessible::isValid() const
{
    // The widget comes first: cells_ is a plain pointer to the same object, so it may be used only
    // while the widget lives.
    return widget_ && index_ < cells_->dayCellCount();
}

QWindow* CalendarDayCellAccessible::window() const
{
    return widget_ && widget_->window() ? widget_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CalendarDayCellAccessible::parent() const
{
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
}

QString CalendarDayCellAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid())
        return {};
    return cells_->dayCellLabel(index_);
}

QRect CalendarDayCellAccessible::rect() const
{
    if (!isValid())
        return {};
    // Rounds outwards to whole pixels: from 10.4 to 30.6 becomes 10 to 31.
    const QRect local = cells_->dayCellArea(index_).toAlignedRect();
    return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State CalendarDayCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = cells_->dayCellSelected(index_);
    // Keyboard focus belongs to the widget as a whole, so the selected cell reports it.
    state.focused = state.selected && widget_->hasFocus();
    state.offscreen = !widget_->rect().intersects(cells_->dayCellArea(index_).toAlignedRect());
    return state;
}

void* CalendarDayCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Assistive tools reach the press through this interface; without the cast they would find no
    // action.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CalendarDayCellAccessible::actionNames() const
{
    return {pressAction()};
}

void CalendarDayCellAccessible::doAction(const QString& actionName)
{
    if (isValid() && actionName == pressAction())
        cells_->pressDayCell(index_);
}
