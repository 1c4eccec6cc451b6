/*
 * Turns left-button presses, moves and releases on the watched widget into a drag with phases. The
 * event filter feeds press(), move() and release(), which can also be called directly, and they
 * share the flags and the starting point.
 */
#include "DozudOru/talk/bubbles/TalkReplyPan.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <cmath>

TalkReplyPan::TalkReplyPan(QWidget* area, Handler onPan, QObject* parent) : QObject(parent), onPan_(std::move(onPan))
{
    if (area)
        area->installEventFilter(this);
}

void TalkReplyPan::press(const QPointF& at)
{
    pressed_ = true;
    dragging_ = false;
    origin_ = at;
}

void TalkReplyPan::move(const QPointF& at)
{
    if (!pressed_)
        return;
    const QPointF delta = at - origin_;
    // A move by (6, 8) is exactly 10 long and starts the drag; (6, 7) is about 9.2 and does not.
    // Once begun, a drag is reported even when it returns close to its start.
    if (!dragging_ && std::hypot(delta.x(), delta.y()) < minimumDistance)
        return;
    dragging_ = true;
    if (enabled_ && onPan_)
        onPan_(MacGestureState::changed, QSizeF(delta.x(), delta.y()));
}

void TalkReplyPan::release(const QPointF& at)
{
    // Read before the flags are cleared, so a handler that runs below finds the drag already over.
    const bool ended = pressed_ && dragging_;
    pressed_ = false;
    dragging_ = false;
    const QPointF delta = at - origin_;
    if (ended && enabled_ && onPan_)
        onPan_(MacGestureState::ended, QSizeF(delta.x(), delta.y()));
}

bool TalkReplyPan::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            press(mouse->position());
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A move event names no single button, so the held ones are checked.
        if (mouse->buttons() & Qt::LeftButton)
            move(mouse->position());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            release(mouse->position());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
