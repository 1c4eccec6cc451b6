#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

// A damped spring carrying a value from 0 to 1, named as motion designers
// name one: `response` is the period of the undamped spring in seconds,
// `damping` the fraction of critical damping (1 settles without overshoot,
// less overshoots a little). An animation runs a linear progress over
// settle() and draws at(progress × settle) instead of an easing curve.
struct SpringMotion {
    double response = 0.28;
    double damping = 0.85;

    // Where the spring is `seconds` after it was let go; 0 before that.
    double at(double seconds) const
    {
        if (seconds <= 0)
            return 0;
        const double omega = 2 * std::numbers::pi / std::max(response, 1e-3);
        const double zeta = std::clamp(damping, 0.0, 1.0);
        const double decay = std::exp(-zeta * omega * seconds);
        if (zeta >= 1)
            return 1 - decay * (1 + omega * seconds);
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - decay * (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
    }

    // How long until the spring stays within a thousandth of its end: the
    // envelope of its swing, e^(−ζωt), falls below 0.001 (a critically
    // damped spring takes about twice that).
    std::chrono::milliseconds settle() const
    {
        const double omega = 2 * std::numbers::pi / std::max(response, 1e-3);
        const double zeta = std::clamp(damping, 0.05, 1.0);
        const double seconds = std::log(1000.0) / (zeta * omega) * (zeta >= 1 ? 2 : 1);
        return std::chrono::milliseconds(int(std::ceil(seconds * 1000)));
    }

    // The value at a progress of 0…1 over settle(), ending at exactly 1.
    double atProgress(double progress) const
    {
        if (progress >= 1)
            return 1;
        return at(progress * settle().count() / 1000.0);
    }
};
