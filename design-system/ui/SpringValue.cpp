#include "design-system/ui/SpringValue.h"

SpringValue::SpringValue(SpringMotion spring, double start, QObject* parent)
    : QObject(parent), spring_(spring), from_(start), to_(start)
{
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(int(spring_.settle().count()));
    connect(&animation_, &QVariantAnimation::valueChanged, this, &SpringValue::moved);
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        from_ = to_;
        Q_EMIT moved();
        Q_EMIT landed();
    });
}

double SpringValue::at() const
{
    if (!running())
        return to_;
    return from_ + (to_ - from_) * spring_.atProgress(animation_.currentValue().toDouble());
}

void SpringValue::moveTo(double target, bool animate, SpringMotion spring)
{
    if (spring.response != spring_.response || spring.damping != spring_.damping) {
        // Where it stands on the old spring is where the new one starts.
        stand();
        spring_ = spring;
        animation_.setDuration(int(spring_.settle().count()));
    }
    moveTo(target, animate);
}

void SpringValue::moveTo(double target, bool animate)
{
    // Already there, or on its way there as it should be.
    if (target == to_ && (!running() || animate))
        return;
    stand();
    to_ = target;
    if (!animate || from_ == target) {
        from_ = target;
        Q_EMIT moved();
        Q_EMIT landed();
        return;
    }
    animation_.start();
}

void SpringValue::stand()
{
    const double here = at();
    // Stopping the clock lands nothing: the next run starts where this stood.
    animation_.blockSignals(true);
    animation_.stop();
    animation_.blockSignals(false);
    from_ = here;
    to_ = here;
}
