/*
 * Fades widgets by animating an opacity effect set on them. A widget has one graphics effect at a
 * time, so the effect marks which fade is current: starting another replaces it, and the old
 * fade's ending then does nothing. The running opacity is read before the new effect is installed,
 * since installing it deletes the old one.
 */
#include "DozudOru/root/motion/Fade.h"

#include "design-system/ui/Animations.h"

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QWidget>

#include <functional>
#include <algorithm>

namespace fade {

// A fresh opacity effect on the widget and its animation (owned by the
// effect, so replacing the effect stops a fade that still runs).
QPropertyAnimation* animate(QWidget* widget, double from, double to, std::chrono::milliseconds duration,
                            const QEasingCurve& curve = QEasingCurve::OutCubic)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(int(duration.count()));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(curve);
    return animation;
}

// Runs `done` once the fade ends, unless another fade replaced its effect
// meanwhile (the call is queued: dropping the effect deletes the animation
// that signals).
void whenDone(QWidget* widget, QPropertyAnimation* animation, std::function<void()> done)
{
    const QPointer<QObject> effect = animation->parent();
    QObject::connect(
        animation, &QAbstractAnimation::finished, widget,
        [widget, effect, done = std::move(done)] {
            // A queued call can still arrive after a new fade has begun; without this test a
            // finished fade-out would hide a widget that is fading in again.
            if (effect && widget->graphicsEffect() == effect)
                done();
        },
        Qt::QueuedConnection);
}

}  // namespace fade

void Fade::in(QWidget* widget, std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds length = Animations::duration(duration);
    // No animation to run, so the widget is left solid at once; clearing the effect also ends a
    // fade-out still under way, along with its hide.
    if (length.count() <= 0) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    // A widget still fading out fades in from where it stands.
    const auto* running = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    QPropertyAnimation* animation = fade::animate(widget, running ? running->opacity() : 0, 1, length);
    fade::whenDone(widget, animation, [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start();
}

void Fade::outAndHide(QWidget* widget, std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds length = Animations::duration(duration);
    const auto* running = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // Already hidden, it has nothing to fade, and a leftover effect would dim it at its next
    // showing.
    if (length.count() <= 0 || widget->isHidden()) {
        widget->setGraphicsEffect(nullptr);
        widget->hide();
        return;
    }
    QPropertyAnimation* animation = fade::animate(widget, running ? running->opacity() : 1, 0, length);
    fade::whenDone(widget, animation, [widget] {
        // Hide before dropping the effect, or the widget would be solid again while still visible.
        widget->hide();
        widget->setGraphicsEffect(nullptr);
    });
    animation->start();
}

void Fade::outAndDelete(QWidget* widget, std::chrono::milliseconds duration, QEasingCurve curve)
{
    // From here on clicks reach what lies beneath, and the keyboard focus is given up, though the
    // widget is still seen fading.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->clearFocus();
    const std::chrono::milliseconds length = Animations::duration(duration);
    if (length.count() <= 0) {
        widget->hide();
        widget->deleteLater();
        return;
    }
    // A widget still fading in fades out from where it stands.
    const auto* running = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    const double from = running ? running->opacity() : 1;
    QPropertyAnimation* animation = fade::animate(widget, from, 0, length, curve);
    // Needs no queued call: deleteLater already puts the deletion off until the event loop, past
    // the animation's own signal.
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget] {
        widget->hide();
        widget->deleteLater();
    });
    animation->start();
}

void Fade::draw(QWidget* widget, std::optional<double> opacity, bool shown)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // No value means at rest, and only then is `shown` applied; while a value is given, visibility
    // stays as it was.
    if (!opacity) {
        if (effect)
            widget->setGraphicsEffect(nullptr);
        widget->setVisible(shown);
        return;
    }
    // An effect of another kind is left in place, and then no opacity is set.
    if (!effect && !widget->graphicsEffect()) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    if (effect)
        effect->setOpacity(std::clamp(*opacity, 0.0, 1.0));
}
