#pragma once

class QScrollBar;

// Animated scrolls: a scroll bar glides to its new value with the default
// ease, turning from where it stands when sent elsewhere midway; with motion
// reduced it jumps there.
namespace ScrollGlide {

void to(QScrollBar* bar, int value);
// Where the bar is headed: the end of a glide under way, else its value.
int target(const QScrollBar* bar);
bool gliding(const QScrollBar* bar);

}  // namespace ScrollGlide
