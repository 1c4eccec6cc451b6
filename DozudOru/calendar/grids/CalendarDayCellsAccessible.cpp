/*
 * Gives a widget that paints its own day cells a list of accessible children. A factory, installed
 * once, wraps such widgets; child objects are then made on demand, one per position, and
 * registered with Qt. children_ maps each position to its registered id, which serves both the
 * lookup of a child and the way back from child to position.
 */
#include "DozudOru/calendar/grids/CalendarDayCellsAccessible.h"

#include "DozudOru/calendar/grids/CalendarDayCellAccessible.h"
#include "DozudOru/calendar/grids/CalendarDayCells.h"

CalendarDayCellsAccessible::CalendarDayCellsAccessible(QWidget* widget, CalendarDayCells* cells)
    : QAccessibleWidget(widget, QAccessible::List), cells_(cells)
{
}

CalendarDayCellsAccessible::~CalendarDayCellsAccessible()
{
    // Registered interfaces live in Qt's own cache, so the ids have to be given back here or the
    // children would outlive the list.
    for (const QAccessible::Id id : std::as_const(children_))
        QAccessible::deleteAccessibleInterface(id);
}

int CalendarDayCellsAccessible::childCount() const
{
    return cells_->dayCellCount();
}

QAccessibleInterface* CalendarDayCellsAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = children_.constFind(index); found != children_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* made = new CalendarDayCellAccessible(widget(), cells_, index);
    children_.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int CalendarDayCellsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
        if (it.value() == id)
            return it.key() < childCount() ? it.key() : -1;
    return -1;
}

QAccessibleInterface* CalendarDayCellsAccessible::childAt(int x, int y) const
{
    // Screen readers ask in screen coordinates, while the cell areas are in the widget's.
    const QPointF at = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (cells_->dayCellArea(i).contains(at))
            return child(i);
    return nullptr;
}

QAccessibleInterface* CalendarDayCellsAccessible::focusChild() const
{
    if (!widget()->hasFocus())
        return nullptr;
    for (int i = 0; i < childCount(); ++i)
        if (cells_->dayCellSelected(i))
            return child(i);
    return nullptr;
}

void CalendarDayCellsAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (!object || !object->isWidgetType())
                return nullptr;
            auto* widget = static_cast<QWidget*>(object);
            // The cells class is no QObject, so only a dynamic_cast finds it. Returning null for
            // other objects lets Qt try its other factories.
            if (auto* cells = dynamic_cast<CalendarDayCells*>(widget))
                return new CalendarDayCellsAccessible(widget, cells);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}
