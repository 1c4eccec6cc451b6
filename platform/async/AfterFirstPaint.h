#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QObject;

// Work held until the application's first window is on screen, three kinds:
// - run(): what a start must do but need not do before its window is first
//   drawn (writing what changed). Queued once the program began waiting,
//   run in the order given from the turn after the first paint on, one
//   piece a turn, and at quit at the latest. Where the program never began waiting (tests, tools, the
//   other programs), it runs at once.
// - later(): what only a window on screen needs (the rest of a long list,
//   downloads to follow). Always on a later turn of the event loop: after
//   the first paint of any window, or `fallbackMs` after it was asked for
//   when no window paints; never at quit. One piece a turn, in the order
//   given, so that timers, input and painting come between them.
// - next(): what the first frame left out of the window itself (parts that
//   would not yet show in it). Like later(), but first: on the turn right
//   after the first paint, before what the start held.
// Work whose context is destroyed first is dropped. Main thread only.
namespace AfterFirstPaint {

// Waiting for a window that never paints ends then, so nothing waits for ever.
inline constexpr int fallbackMs = 3000;

// Called by the program's main before its window is built.
void beginWaiting();
// Called when the first window has painted: the queued work runs on the
// next turn of the event loop, after the frame.
void painted();
void run(QObject* context, std::function<void()> work);
void later(QObject* context, std::function<void()> work);
void next(QObject* context, std::function<void()> work);
// Whether run() holds work now.
bool isWaiting();
// Whether a window of the application has painted (or waiting gave up).
bool hasPainted();
// Resumes once the start's first frame is on screen: at once when nothing
// waits for one (isWaiting() is false), else as later() work would run.
QCoro::Task<> firstFrame();

}  // namespace AfterFirstPaint
