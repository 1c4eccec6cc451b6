#pragma once

#include "bench/start/BenchItems.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariantMap>

#include <chrono>

#include <sys/types.h>

// A program of the build started as a separate process in a profile of its
// own (temporary home, configuration, data, cache, state and runtime
// folders, a session bus address that leads nowhere, the offscreen
// platform or a display of the benchmark's own) and on two processors
// (ZAZOR_BENCH_CPUS names others), as the start-up benchmarks need it: timed to its first frame
// (which the program reports on a pipe, ZAZOR_FIRST_FRAME_FD) and to its
// exit, its peak memory, and, while it idles, its memory and processor time.
class ProgramProfile {
public:
    // What one run to the end measured.
    struct Finished {
        // From the spawn to the first frame on screen; 0 when the program
        // did not report one (a build from before the report).
        double firstFrameMilliseconds = 0;
        // From the spawn to the exit.
        double milliseconds = 0;
        double peakMegabytes = 0;
        int exitCode = -1;
        // The longest stretch the event loop was away within the watched
        // time after the first frame (watch() only); -1 when not told.
        double longestSliceMilliseconds = -1;
    };
    // The resident memory and processor time of a running process.
    struct Sample {
        double megabytes = 0;
        double cpuMilliseconds = 0;
    };

    ProgramProfile();

    // Runs `program` with `arguments` to its end, timing its first frame.
    Finished run(const QString& program, const QStringList& arguments) const;
    // Runs `program` to its first frame, follows its event loop for
    // `windowMs` after it, and stops it.
    Finished watch(const QString& program, const QStringList& arguments, int windowMs) const;
    // Starts it to the start a user waits for, Today's rows on screen (its
    // progress gone), and stops it: the first frame, and in `milliseconds`
    // the rows' frame (0 when they did not come within a minute).
    Finished untilTodayRows(const QString& program, const QStringList& arguments) const;
    // Starts it without waiting; stop() ends it.
    pid_t start(const QString& program, const QStringList& arguments) const;
    // Starts it with `reportTo` as the descriptor it tells its first frame on.
    pid_t start(const QString& program, const QStringList& arguments, int reportTo) const;
    static Sample sample(pid_t pid);
    static void stop(pid_t pid);

    // Starts the program as a guest and stops it once its workspace has
    // its first island.
    void makeGuestWorkspace(const QString& program) const;
    // Adds `count` tasks (overdue, today's, later, undated and done ones)
    // to the guest workspace's first island, written as rows of the store's
    // table; the workspace must exist (makeGuestWorkspace). The first
    // `doneToday` of them are completed today, before now; `recentDays`
    // of the rest were made on as many of the last days (the guest's
    // family card asks for three). `islands` above 1 spreads them over as
    // many islands, the first and more made beside it
    // (BenchItems::Shape).
    void fillGuestItems(int count, int doneToday = 0, int recentDays = 0, int islands = 1) const;
    // Tasks of any shape, a pulled family's store among them.
    void fillGuestItems(const BenchItems::Shape& shape) const;
    // Runs the program on this X display instead of the offscreen platform.
    void setDisplay(const QString& display) { display_ = display; }
    // Stores settings in the profile's settings file, as the program keeps
    // them (the program must not be running).
    void writeSettings(const QVariantMap& values) const;

    // The application and the bare window of this build, or the
    // application named by ZAZOR_BENCH_PROGRAM (another build's, for
    // figures before a change).
    static QString application();
    static QString bareWindow();

private:
    bool hasGuestIsland() const;
    // What the program reports on the first-frame pipe beyond the frame.
    struct Reports {
        int sliceWindowMs = 0;
        bool todayRows = false;
    };
    // A start told to report on a pipe: the process, the pipe's reading end
    // and the moment of the spawn.
    struct Reporting {
        pid_t pid = 0;
        int reports = -1;
        std::chrono::steady_clock::time_point began;
        // Milliseconds since the spawn.
        double since() const;
    };
    Reporting startReporting(const QString& program, const QStringList& arguments, const Reports& reports) const;
    QStringList environment(bool reportsFirstFrame, const Reports& reports) const;
    pid_t spawn(const QString& program, const QStringList& arguments, int reportTo, const Reports& reports) const;
    QString path(const char* folder) const;

    QTemporaryDir home_;
    QString display_;
};
