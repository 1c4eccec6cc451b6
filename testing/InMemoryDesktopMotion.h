/*
 * Holds two settings and signals each time one is set, even to the value it already had.
 */
#pragma once

#include "platform/motion/DesktopMotion.h"

// A desktop whose answers the test sets.
class InMemoryDesktopMotion final : public DesktopMotion {
    Q_OBJECT
public:
    using DesktopMotion::DesktopMotion;

    bool animationsOff() const override { return animationsOff_; }
    bool powerSaver() const override { return powerSaver_; }

    void setAnimationsOff(bool off)
    {
        // Stored before the signal, so a directly connected slot reads the new value.
        animationsOff_ = off;
        Q_EMIT changed();
    }
    void setPowerSaver(bool on)
    {
        powerSaver_ = on;
        Q_EMIT changed();
    }

private:
    bool animationsOff_ = false;
    bool powerSaver_ = false;
};
