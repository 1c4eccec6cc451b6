/*
 * Opens a time span each time its container is shown, and lets widgets inside find it by walking
 * up their parents. It lives as a direct child of the container, which is how both install and
 * enclosing look it up.
 */
#include "DozudOru/root/motion/RiseWindow.h"

#include "DozudOru/root/motion/Motion.h"
#include "platform/clock/SystemClock.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

RiseWindow::RiseWindow(QWidget* container, Clock& clock) : QObject(container), clock_(clock)
{
    container->installEventFilter(this);
}

RiseWindow* RiseWindow::install(QWidget* container, Clock* clock)
{
    // A container keeps its first window, and that window's clock: `clock` is ignored on a
    // repeated call.
    if (RiseWindow* existing = container->findChild<RiseWindow*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new RiseWindow(container, clock ? *clock : SystemClock::shared());
}

RiseWindow* RiseWindow::enclosing(const QWidget* widget)
{
    // Starts at the widget itself, and the nearest window wins.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (RiseWindow* window = at->findChild<RiseWindow*>(QString(), Qt::FindDirectChildrenOnly))
            return window;
    }
    return nullptr;
}

bool RiseWindow::isOpen() const
{
    // Closed before the first show, and again from exactly 1000 ms after the latest one.
    return until_.isValid() && clock_.now() < until_;
}

bool RiseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A show of the container itself (not of a row inside it) re-arms.
    if (event->type() == QEvent::Show && watched == parent())
        until_ = clock_.now().addMSecs(Motion::riseWindow.count());
    return QObject::eventFilter(watched, event);
}
