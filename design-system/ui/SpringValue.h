#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtCore/QObject>
#include <QtCore/QVariantAnimation>

// A value carried to where it is sent on a spring, for a view to draw its
// motion from (a panel's rise, a chevron's turn, a fade). Sent elsewhere
// midway, it turns from where it stands rather than starting over; told
// not to animate, it lands at once.
class SpringValue : public QObject {
    Q_OBJECT
public:
    explicit SpringValue(SpringMotion spring, double start = 0, QObject* parent = nullptr);

    void moveTo(double target, bool animate);
    // The same on another spring, which the moves after it keep (a value
    // that rises on one spring and falls on another).
    void moveTo(double target, bool animate, SpringMotion spring);
    // Where it stands now; a spring passes its end a little before settling.
    double at() const;
    double target() const { return to_; }
    bool running() const { return animation_.state() != QAbstractAnimation::Stopped; }
    // Its clock, a linear progress over the spring's settling time (tests
    // hold and move it).
    QVariantAnimation& animation() { return animation_; }

Q_SIGNALS:
    // At every step, and when it lands.
    void moved();
    void landed();

private:
    // Stops the clock where the value stands, landing nothing.
    void stand();

    SpringMotion spring_;
    double from_;
    double to_;
    QVariantAnimation animation_;
};
