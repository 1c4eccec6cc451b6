#pragma once

#include <chrono>

// One switch for every animation of the interface. Tests turn animations
// off so that a state change shows its end at once; so does the
// ZAZOR_ANIMATIONS=0 environment variable.
class Animations {
public:
    static bool enabled();
    static void setEnabled(bool enabled);

    // The duration to animate with: the given one, or zero when off.
    static std::chrono::milliseconds duration(std::chrono::milliseconds wanted);
};
