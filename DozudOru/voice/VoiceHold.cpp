/*
 * Watches one button's mouse events ahead of the button and sorts each left press into a click or
 * a hold. A single-shot timer started on the press makes the decision: a release before it fires
 * passes through as a click, while its timeout starts the hold and arms the swallowing of the
 * release. Moves then steer the intent, and a lock, a release or the loss of the button finishes
 * the hold through end().
 */
#include "DozudOru/voice/VoiceHold.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>

#include <utility>

VoiceHold::VoiceHold(QAbstractButton* button) : QObject(button), button_(button), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(holdMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!pressed_ || !button_->isEnabled())
            return;
        holding_ = true;
        // Kept apart from holding_ because a lock clears that flag while the mouse button is still
        // down, and the later release must still not click.
        swallowRelease_ = true;
        intent_ = VoiceCapture::Intent::record;
        Q_EMIT began();
    });
    button->installEventFilter(this);
}

bool VoiceHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        pressed_ = true;
        // Clears a flag left by a hold whose release never arrived, as can happen after letGo();
        // otherwise this press's click would be swallowed.
        swallowRelease_ = false;
        pressedAt_ = mouse->globalPosition();
        timer_->start();
        break;
    }
    case QEvent::MouseMove: {
        if (!holding_)
            break;
        // Logical pixels are the points the distances are given in.
        const QPointF moved = static_cast<QMouseEvent*>(event)->globalPosition() - pressedAt_;
        // The offset is from the press: pressed at (100, 200) and now at (40, 190) gives (-60,
        // -10), left and slightly up.
        const VoiceCapture::Intent now = VoiceCapture::intent(moved.x(), moved.y());
        if (now == VoiceCapture::Intent::lock) {
            // Hands-free from here: letting go changes nothing.
            intent_ = now;
            end();
            return true;
        }
        if (now != intent_) {
            intent_ = now;
            Q_EMIT intentChanged(now);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        pressed_ = false;
        timer_->stop();
        if (holding_)
            end();
        // Returning true hides the release from the button, which did see the press, so its down
        // state has to be reset by hand.
        if (std::exchange(swallowRelease_, false)) {
            // The button stays unclicked; its pressed look goes.
            button_->setDown(false);
            return true;
        }
        break;
    }
    case QEvent::Hide:
    case QEvent::EnabledChange:
        if (button_->isVisible() && button_->isEnabled())
            break;
        pressed_ = false;
        timer_->stop();
        // A button gone from under the pointer ends the hold as a cancel:
        // the user no longer sees what letting go would do.
        if (holding_) {
            intent_ = VoiceCapture::Intent::cancel;
            end();
        }
        break;
    default:
        break;
    }
    return false;
}

void VoiceHold::letGo()
{
    // Emits nothing, unlike end(), and leaves swallowRelease_ set so that a late release is still
    // no click.
    timer_->stop();
    pressed_ = false;
    holding_ = false;
    button_->setDown(false);
}

void VoiceHold::end()
{
    // Cleared before the signal, so a slot that asks isHolding() already gets false.
    holding_ = false;
    Q_EMIT ended(intent_);
}
