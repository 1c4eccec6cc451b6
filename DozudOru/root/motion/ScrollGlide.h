#pragma once

#include <QtCore/QEasingCurve>

#include <chrono>

class QScrollBar;

// Animated scrolls: a scroll bar glides to its new value, turning from where
// it stands when sent elsewhere midway; with motion reduced, or its window
// not on screen, it jumps there.
namespace ScrollGlide {

// How a glide runs: the default animation unless a screen names its own.
struct Curve {
    std::chrono::milliseconds duration{350};
    QEasingCurve::Type easing = QEasingCurve::OutCubic;
};

void to(QScrollBar* bar, int value, Curve curve = {});
// Leaves the bar where the glide under way has brought it.
void stop(QScrollBar* bar);
// Where the bar is headed: the end of a glide under way, else its value.
int target(const QScrollBar* bar);
bool gliding(const QScrollBar* bar);

}  // namespace ScrollGlide
