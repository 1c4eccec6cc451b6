/*
 * Waits for the row's first show event, then either marks the row as done or gives it a RiseEffect
 * that starts after the delay of its index. The enclosing RiseWindow must already be open when
 * that event arrives.
 */
#include "DozudOru/root/motion/RiseIn.h"

#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseEffect.h"
#include "DozudOru/root/motion/RiseWindow.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

RiseIn::RiseIn(QWidget* row, int index) : QObject(row), index_(index)
{
    row->installEventFilter(this);
}

RiseIn* RiseIn::apply(QWidget* row, int index)
{
    return new RiseIn(row, index);
}

bool RiseIn::eventFilter(QObject* watched, QEvent* event)
{
    // Tests whether shown_ holds a value, not whether it is true: any value bars a second rise.
    if (event->type() == QEvent::Show && watched == parent() && !shown_)
        firstAppearance(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void RiseIn::firstAppearance(QWidget* row)
{
    const RiseWindow* window = RiseWindow::enclosing(row->parentWidget());
    // Setting shown_ here too keeps a row that missed the window from rising when shown again
    // later.
    if (Motion::reduceMotion() || !window || !window->isOpen()) {
        shown_ = true;
        return;
    }
    shown_ = false;
    effect_ = new RiseEffect(Motion::riseOffset, row);
    // The row takes ownership of the effect; removing it deletes it and so clears effect_.
    row->setGraphicsEffect(effect_);
    // In place, the row draws without the effect again.
    // Queued: the signal may come from inside the effect's own animation.
    connect(
        effect_, &RiseEffect::risen, row, [row] { row->setGraphicsEffect(nullptr); }, Qt::QueuedConnection);
    effect_->rise(Motion::riseDelay(index_), Motion::riseSpring);
    shown_ = true;
}
