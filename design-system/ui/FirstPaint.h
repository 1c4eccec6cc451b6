#pragma once

#include <functional>

class QObject;

// Work the first window does not need before it is on screen: after() runs
// it on the turn of the event loop after the first paint of any window of
// the application (at once, on the next turn, once that has happened), and
// never once `context` is gone. A program that shows no window within
// `fallbackMs` runs what waits then, so that nothing waits for ever.
namespace FirstPaint {

inline constexpr int fallbackMs = 3000;

void after(QObject* context, std::function<void()> work);
// Whether a window of the application has painted.
bool happened();

}  // namespace FirstPaint
