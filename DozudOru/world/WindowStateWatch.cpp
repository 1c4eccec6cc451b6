#include "DozudOru/world/WindowStateWatch.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

WindowStateWatch::WindowStateWatch(QWidget& view, std::function<void()> changed)
    : QObject(&view), view_(view), changed_(std::move(changed))
{
}

void WindowStateWatch::follow()
{
    // A view that is its own window is watched as well: it is minimised too.
    QWidget* top = view_.window();
    if (top == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = top;
    top->installEventFilter(this);
}

bool WindowStateWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowStateChange && changed_)
        changed_();
    return QObject::eventFilter(watched, event);
}
