#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Records fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP)
// of this process into a file opened in advance, and reads such a record at
// the next start as a call-stack tree (the form CrashReport reads).
//
// The handler only calls async-signal-safe functions (write, read, open,
// clock_gettime, backtrace_symbols_fd): it writes the signal, the time, the
// frames and this process's memory map, then raises the signal again with
// the default action so the process still ends as it would have.
//
// At start: takePending() first (install() empties the file), then install().
// uninstall() puts back the handlers that were there before.
class CrashLog {
public:
    struct Entry {
        int signal = 0;
        std::optional<QDateTime> time;
        // {"callStacks": [{"threadAttributed": true, "callStackRootFrames": [...]}]}
        QByteArray callStackTree;
    };

    // The record file in the program's data folder.
    static QString defaultPath();

    // Opens (and empties) the file at `path` and installs the handlers;
    // false when the file cannot be opened (nothing is installed then).
    static bool install(const QString& path);
    // Restores the signal actions in place before install() and closes the
    // file; nothing when not installed.
    static void uninstall();
    static bool installed();

    // What a crash of the previous run left at `path`; the file is removed.
    // None after a clean run.
    static std::optional<Entry> takePending(const QString& path);

    // The entry of a record's bytes; none when it holds no signal.
    static std::optional<Entry> parse(const QByteArray& record);

    // A record's lines by section: those before "frames", the frames, and
    // the memory map, up to "end".
    struct Sections {
        QStringList head;
        QStringList frames;
        QStringList maps;
    };
    static Sections sectionsOf(const QByteArray& record);

    // The call-stack tree of frames as backtrace_symbols() writes them
    // (innermost first), their addresses placed in their binaries by the
    // lines of /proc/self/maps taken at the same time.
    static QByteArray stackTreeOf(const QStringList& frameLines, const QStringList& mapLines);
};
