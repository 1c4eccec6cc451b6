#pragma once

#include <functional>

class QObject;

// Work that a start must do but need not do before its window is first
// drawn (writing what changed): queued until the program says its first
// window has painted, and run then in the order given. Anything still queued
// when the application quits runs at quit. Where the program never began
// waiting (tests, tools, the other programs), work runs at once. Main
// thread only.
namespace AfterFirstPaint {

// Called by the program's main before its window is built.
void beginWaiting();
// Called when the first window has painted: the queued work runs on the
// next turn of the event loop, after the frame.
void painted();
// Runs `work` now, or once the first paint is done; dropped when `context`
// is destroyed first.
void run(QObject* context, std::function<void()> work);
bool isWaiting();

}  // namespace AfterFirstPaint
