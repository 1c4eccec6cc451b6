#pragma once

#include "design-system/ui/SpringMotion.h"

#include <chrono>
#include <functional>

class DesktopMotion;
class QObject;

// The timing rules shared by the motion pieces (RiseIn, WordsIn, LevelWave).
namespace Motion {

// Whether motion is to be reduced: with the interface's animation switch
// (Animations) off, or the desktop's animations off (Qt 6.4 reads no such
// setting of its own), nothing rises or slides.
bool reduceMotion();
// The desktop whose animation setting reduceMotion follows; none: only the
// interface's switch counts.
void followDesktop(const DesktopMotion* desktop);
// Calls `changed` while `context` lives whenever the followed desktop's
// setting changes; nothing while none is followed.
void followChanges(QObject* context, std::function<void()> changed);

// Delay of a list row's rise: 35 ms a position, growing no further from
// the thirteenth row (index 12) on.
std::chrono::milliseconds riseDelay(int index);
// Delay of a word of WordsIn: 60 ms a position, without a cap.
std::chrono::milliseconds wordDelay(int position);

inline constexpr std::chrono::milliseconds riseWindow{1000};
// A row rises on a spring that settles without overshooting, in the time
// that spring takes.
inline constexpr SpringMotion riseSpring{0.3, 1.0};
inline const std::chrono::milliseconds riseDuration = riseSpring.settle();
inline constexpr double riseOffset = 8;
inline constexpr std::chrono::milliseconds wordDuration{350};
inline constexpr double wordOffset = 10;

}  // namespace Motion
