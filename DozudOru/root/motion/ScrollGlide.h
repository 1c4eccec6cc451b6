#pragma once

#include <chrono>

class QScrollBar;

// Scrolls a bar to a value with an ease in and out, as a view scrolled with
// the default animation does. Asked again while a glide runs, the bar turns
// towards the new value from where it stands. With motion reduced, or a bar
// not on screen, it jumps there.
namespace ScrollGlide {

inline constexpr std::chrono::milliseconds standard{350};

void to(QScrollBar* bar, int target, std::chrono::milliseconds duration = standard);
// Where the bar is headed: the end of a glide under way, else its value.
int target(const QScrollBar* bar);
bool gliding(const QScrollBar* bar);

} // namespace ScrollGlide
