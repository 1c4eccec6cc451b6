#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtCore/QObject>
#include <QtCore/QVariantAnimation>

// Where furnishing stands between the room as viewed (0) and as edited (1),
// carried there on a spring (response 0.5 s, damping 0.85). Sent back
// midway, it turns from where it stands rather than starting over; told not
// to animate, it lands at once.
class RoomEditMotion : public QObject {
    Q_OBJECT
public:
    static constexpr SpringMotion spring{0.5, 0.85};

    explicit RoomEditMotion(QObject* parent = nullptr);

    void moveTo(double target, bool animate);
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
    double from_ = 0;
    double to_ = 0;
    QVariantAnimation animation_;
};
