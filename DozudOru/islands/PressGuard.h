#pragma once

#include <QtCore/QDateTime>

#include <chrono>

class Clock;

// One moment shared by every kit button: presses before it are ignored.
// Drags over the pull sheet and the world arm it, so that lifting a finger
// after a drag never presses the button under it.
//
// Main thread only.
namespace PressGuard {

inline constexpr std::chrono::milliseconds holdTime{300};

// The moment until which presses are ignored; invalid (the distant past)
// until the first hold.
QDateTime until();
// Ignores presses until `from` plus the hold time; each call overwrites.
void hold(const QDateTime& from);
// Whether a press at `now` goes through.
bool admits(const QDateTime& now);

// The clock kit buttons read the time from: the system clock unless one is
// set (tests set a manual one; nullptr goes back to the system clock).
Clock& clock();
void setClock(Clock* clock);
// Forgets the last hold.
void reset();

} // namespace PressGuard
