#pragma once

#include <optional>

// For the start-up benchmark, which times a start to its first frame from
// outside: with ZAZOR_FIRST_FRAME_FD=<descriptor> in the environment, the
// program writes the line "first-frame" to that descriptor once its first
// window is on screen, and closes it. Without the variable nothing is
// written. Called on the turn of the event loop after the first paint,
// when the painted frame has been handed to the screen.
//
// With ZAZOR_SLICE_WATCH_MS=<milliseconds> as well, the descriptor stays
// open that long after the first frame while a fine timer follows the
// event loop, and then receives "longest-slice <milliseconds>": the
// longest stretch in which the loop did not come back to its timers, what
// a user meets as a frozen window right after it appeared. With
// ZAZOR_SLICE_LOG set too, standard error receives the moment of the first
// frame and each stretch of 3 ms or more, on the system's monotonic clock
// in nanoseconds ("slice-watch gap <from> <to> <milliseconds>"), to be
// matched with a profiler's samples stamped on the same clock (perf record
// -k CLOCK_MONOTONIC).
//
// With ZAZOR_TODAY_ROWS set instead, the descriptor stays open after the
// first frame (which may be the loading view) until the start a user waits
// for is over, and then receives "today-rows": Today's rows are on screen,
// its progress gone.
namespace FirstFrameReport {

// Takes the descriptor first thing in main, before the program opens a
// file of its own: a number that was not handed over open would by the
// first frame be one of the program's files (its store), which the line
// would overwrite. Only a pipe or a socket is taken; the variable leaves
// the environment, and the descriptor closes on exec, so that no program
// started from here writes to it.
void claim();
void send();
// Whether the start was asked to tell when Today's rows are on screen.
bool asksForTodayRows();
// Tells it (after the first frame's line, whichever comes first); once.
void sendTodayRows();

}  // namespace FirstFrameReport

namespace first_frame_report {

// The descriptor the environment names, when it is an open pipe or socket;
// the variable is removed either way.
std::optional<int> takeDescriptor();

}  // namespace first_frame_report
