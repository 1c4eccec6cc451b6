/*
 * Crossfades the highlight between two rows: follow records where both stand and restarts one
 * shared fade, from which strength works out each row's value.
 */
#include "DozudOru/talk/conversation/TalkRowHighlight.h"

#include "DozudOru/root/motion/Motion.h"

TalkRowHighlight::TalkRowHighlight(QObject* parent) : QObject(parent)
{
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(durationMs);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, &TalkRowHighlight::changed);
}

void TalkRowHighlight::follow(const std::optional<QString>& messageId)
{
    if (messageId == shown_)
        return;
    // Both strengths are read before shown_ and leaving_ change, as strength depends on them.
    const double from = messageId ? strength(*messageId) : 0;
    leavingFrom_ = shown_ ? strength(*shown_) : 0;
    leaving_ = shown_;
    shown_ = messageId;
    shownFrom_ = from;
    // Starting a running animation does nothing, so it is stopped first.
    fade_.stop();
    if (!Motion::reduceMotion())
        fade_.start();
    Q_EMIT changed();
}

double TalkRowHighlight::progress() const
{
    return animating() ? fade_.currentValue().toDouble() : 1.0;
}

double TalkRowHighlight::strength(const QString& messageId) const
{
    const double t = progress();
    if (shown_ == messageId)
        return shownFrom_ + (1 - shownFrom_) * t;
    // A row left at 0.4 stands at 0.2 halfway.
    if (leaving_ == messageId)
        return leavingFrom_ * (1 - t);
    return 0;
}
