/*
 * Watches presses and releases through an event filter on a whole widget tree and emits `swiped`
 * with the travel between them. It does not consume the events, so the widgets below still act on
 * them.
 */
#include "DozudOru/calendar/grids/CalendarSwipeWatcher.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

CalendarSwipeWatcher::CalendarSwipeWatcher(QWidget* root, double minimum) : QObject(root), minimum_(minimum)
{
    watch(root);
}

void CalendarSwipeWatcher::watch(QObject* object)
{
    // Objects that are not widgets are passed over together with whatever hangs below them.
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool CalendarSwipeWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressAt_ = static_cast<QMouseEvent*>(event)->globalPosition();
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // A press passes through each widget it is offered to; the first
        // release ends the drag.
        if (const auto from = std::exchange(pressAt_, std::nullopt)) {
            // Global coordinates, so press and release may reach different widgets.
            const QPointF travel = mouse->globalPosition() - *from;
            // The sum of both distances is compared: (-20, 15) counts as 35.
            if (travel.manhattanLength() >= minimum_)
                Q_EMIT swiped(travel.x(), travel.y());
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
