#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Turns the call-stack tree of a crash diagnostic (JSON) into a few lines of
// text, and names the exception types and signals that diagnostics carry.
//
// The tree: {"callStacks": [{"threadAttributed": bool, "callStackRootFrames":
// [frame]}]}, a frame being {"binaryName", "offsetIntoBinaryTextSegment",
// "subFrames": [frame]}; the first sub-frame of each frame is its caller.
namespace CrashReport {

// One line per frame of the crashed thread (the attributed one, else the
// first), walking first sub-frames from the first root frame, at most `limit`:
// "<n> <binary or ?> +<offset or 0>". Empty when the bytes are not a tree.
QStringList stackLines(const QByteArray& callStackTree, int limit);

// The name of a Mach exception type (as diagnostics of macOS carry them).
std::optional<QString> machExceptionName(int type);
// The name of a fatal signal, by this system's own signal numbers.
std::optional<QString> signalName(int signal);

}  // namespace CrashReport
