#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Notices when the window's thread stops turning its event loop for two
// seconds or more, and records each such hang beside the crash record: when
// it began, how long it lasted and the thread's frames taken while it hung
// (the call-stack tree a crash record has too).
//
// The watched thread tells a watcher thread of every event it handles and
// of every wait for the next one; both are a few atomic stores. While the
// thread waits, the watcher sleeps until the next event: an idle program
// wakes nobody for it. The watcher takes the frames with a signal sent to
// the hung thread, whose handler only copies its return addresses.
//
// The record is written when a hang is seen and kept current while it
// lasts, so that a program killed during a hang leaves it for the next
// start, where takePending() reads it. When the thread turns again, `ended`
// runs on the watcher's thread with the finished entry; the record stays
// until clear() or takePending().
class HangWatch {
public:
    struct Entry {
        // When the thread stopped turning.
        QDateTime time;
        qint64 durationMs = 0;
        // {"callStacks": [{"threadAttributed": true, "callStackRootFrames": [...]}]}
        QByteArray callStackTree;

        bool operator==(const Entry&) const = default;
    };
    using Ended = std::function<void(const Entry&)>;

    static constexpr int defaultThresholdMs = 2000;

    // The record file in the program's data folder, beside the crash record.
    static QString defaultPath();

    // Watches the calling thread's event loop (through its event dispatcher
    // and an event filter on the application) and starts the watcher; false
    // when already installed.
    static bool install(const QString& path, Ended ended, int thresholdMs = defaultThresholdMs);
    // Stops the watcher and the hooks; the record file stays.
    static void uninstall();
    static bool installed();

    // From the watched thread, for a loop that is not Qt's: an event is being
    // handled; the thread is about to wait for the next one. install() calls
    // these from Qt's hooks.
    static void turned();
    static void waiting();

    // What a hang left at `path`; the file is removed. None when there is no
    // record or it holds no hang.
    static std::optional<Entry> takePending(const QString& path);
    // The same, leaving the file.
    static std::optional<Entry> peek(const QString& path);
    static void clear(const QString& path);
    static std::optional<Entry> parse(const QByteArray& record);
};
