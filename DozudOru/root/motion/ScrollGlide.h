#pragma once

#include <chrono>

class QScrollBar;

// Scrolls a bar to a value with an ease in and out, as a view scrolled with
// the default animation does; with animations off it jumps there. Asked
// again while a glide runs, the bar turns towards the new value from where
// it stands.
namespace ScrollGlide {

inline constexpr std::chrono::milliseconds standard{350};

void to(QScrollBar* bar, int target, std::chrono::milliseconds duration = standard);

} // namespace ScrollGlide
