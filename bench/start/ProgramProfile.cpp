#include "bench/start/ProgramProfile.h"

#include "bench/start/BenchItems.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace program_profile {

// Arguments or an environment as the exec functions take them.
class CStrings {
public:
    explicit CStrings(const QStringList& texts)
    {
        for (const QString& text : texts)
            bytes_.push_back(text.toLocal8Bit());
        for (QByteArray& text : bytes_)
            pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    char* const* get() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};

// The processors every start runs on, as on a machine of two cores (the
// size CI and a small laptop have), where the start's workers take turns
// with the window's thread rather than each finding a core of its own:
// ZAZOR_BENCH_CPUS ("0,1", as taskset takes them, numbers and ranges),
// else the first two this benchmark may run on.
cpu_set_t startProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    const QString named = qEnvironmentVariable("ZAZOR_BENCH_CPUS");
    for (const QString& part : named.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        for (int cpu = ends.first().toInt(); cpu <= ends.last().toInt() && cpu < CPU_SETSIZE; ++cpu)
            CPU_SET(cpu, &chosen);
    }
    for (int cpu = 0; named.isEmpty() && cpu < CPU_SETSIZE && CPU_COUNT(&chosen) < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            CPU_SET(cpu, &chosen);
    }
    return chosen;
}

// Runs `spawn` with this thread on the start's processors, which the
// spawned program inherits, and puts the thread's own back after.
template <class Spawn> int onStartProcessors(Spawn&& spawn)
{
    static const cpu_set_t chosen = startProcessors();
    cpu_set_t own;
    CPU_ZERO(&own);
    sched_getaffinity(0, sizeof own, &own);
    sched_setaffinity(0, sizeof chosen, &chosen);
    const int result = spawn();
    sched_setaffinity(0, sizeof own, &own);
    return result;
}

// The descriptor the program finds the benchmark's end of the first-frame
// pipe on: above anything a start opens before its first frame.
constexpr int firstFrameDescriptor = 219;

// Reads up to the first line of `descriptor` (or its end); true when a
// line came.
bool readLine(int descriptor)
{
    char c = 0;
    for (;;) {
        const ssize_t got = read(descriptor, &c, 1);
        if (got == 1 && c == '\n')
            return true;
        if (got == 0 || (got < 0 && errno != EINTR))
            return false;
    }
}

double ticksToMilliseconds(qint64 ticks)
{
    return 1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK));
}

QString storeFile(const QString& dataFolder)
{
    QDirIterator files(dataFolder, {QStringLiteral("zazor-*.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        throw std::runtime_error("the guest workspace has no database yet");
    return files.next();
}

}  // namespace program_profile

ProgramProfile::ProgramProfile()
{
    // Kept for profiling a start by hand (perf, strace) in the same profile.
    if (qEnvironmentVariableIsSet("ZAZOR_BENCH_KEEP_PROFILES")) {
        home_.setAutoRemove(false);
        std::fprintf(stderr, "profile kept in %s\n", qPrintable(home_.path()));
    }
    for (const char* folder : {"config", "data", "cache", "state", "runtime"})
        QDir().mkpath(path(folder));
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ProgramProfile::path(const char* folder) const
{
    return home_.filePath(QString::fromLatin1(folder));
}

QStringList ProgramProfile::environment(bool reportsFirstFrame, const Reports& reports) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), path("state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + path("runtime") + "/no-bus");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), display_.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    if (!display_.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("ZAZOR_TEMP_HOME"), QStringLiteral("1"));
    if (reportsFirstFrame)
        env.insert(QStringLiteral("ZAZOR_FIRST_FRAME_FD"), QString::number(program_profile::firstFrameDescriptor));
    if (reports.sliceWindowMs > 0)
        env.insert(QStringLiteral("ZAZOR_SLICE_WATCH_MS"), QString::number(reports.sliceWindowMs));
    if (reports.todayRows)
        env.insert(QStringLiteral("ZAZOR_TODAY_ROWS"), QStringLiteral("1"));
    return env.toStringList();
}

pid_t ProgramProfile::start(const QString& program, const QStringList& arguments) const
{
    return start(program, arguments, -1);
}

pid_t ProgramProfile::start(const QString& program, const QStringList& arguments, int reportTo) const
{
    return spawn(program, arguments, reportTo, {});
}

pid_t ProgramProfile::spawn(const QString& program, const QStringList& arguments, int reportTo,
                            const Reports& reports) const
{
    program_profile::CStrings argv(QStringList{program} + arguments);
    program_profile::CStrings envp(environment(reportTo >= 0, reports));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made in the child has no close-on-exec flag.
    if (reportTo >= 0)
        posix_spawn_file_actions_adddup2(&actions, reportTo, program_profile::firstFrameDescriptor);
    pid_t pid = 0;
    const QByteArray file = program.toLocal8Bit();
    const int failed = program_profile::onStartProcessors(
        [&] { return posix_spawn(&pid, file.constData(), &actions, nullptr, argv.get(), envp.get()); });
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("the program did not start");
    return pid;
}

double ProgramProfile::Reporting::since() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

ProgramProfile::Reporting ProgramProfile::startReporting(const QString& program, const QStringList& arguments,
                                                         const Reports& reports) const
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the first frame");
    Reporting started;
    started.began = std::chrono::steady_clock::now();
    started.pid = spawn(program, arguments, pipeEnds[1], reports);
    close(pipeEnds[1]);
    started.reports = pipeEnds[0];
    return started;
}

ProgramProfile::Finished ProgramProfile::run(const QString& program, const QStringList& arguments) const
{
    const Reporting started = startReporting(program, arguments, {});
    Finished result;
    // The line comes at the first frame; the pipe's end without one, at
    // the exit of a program that does not report.
    if (program_profile::readLine(started.reports))
        result.firstFrameMilliseconds = started.since();
    close(started.reports);
    int status = 0;
    rusage usage{};
    wait4(started.pid, &status, 0, &usage);
    result.milliseconds = started.since();
    result.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ProgramProfile::Finished ProgramProfile::watch(const QString& program, const QStringList& arguments,
                                               int windowMs) const
{
    const Reporting started = startReporting(program, arguments, {.sliceWindowMs = windowMs});
    Finished result;
    if (program_profile::readLine(started.reports))
        result.firstFrameMilliseconds = started.since();
    QByteArray line;
    for (char c = 0; read(started.reports, &c, 1) == 1 && c != '\n';)
        line.append(c);
    close(started.reports);
    if (line.startsWith("longest-slice "))
        result.longestSliceMilliseconds = line.mid(14).toDouble();
    stop(started.pid);
    return result;
}

ProgramProfile::Finished ProgramProfile::untilTodayRows(const QString& program, const QStringList& arguments) const
{
    const Reporting started = startReporting(program, arguments, {.todayRows = true});
    Finished result;
    if (program_profile::readLine(started.reports))
        result.firstFrameMilliseconds = started.since();
    // A start that never shows Today's rows (another screen came) is
    // stopped after a minute rather than waited for.
    pollfd rows{started.reports, POLLIN, 0};
    if (poll(&rows, 1, 60000) == 1 && program_profile::readLine(started.reports))
        result.milliseconds = started.since();
    close(started.reports);
    stop(started.pid);
    return result;
}

ProgramProfile::Sample ProgramProfile::sample(pid_t pid)
{
    Sample result;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                result.megabytes = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the command's closing parenthesis; utime and
        // stime are the 14th and 15th of the line.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        result.cpuMilliseconds = program_profile::ticksToMilliseconds(fields.value(11).toLongLong()
                                                                      + fields.value(12).toLongLong());
    }
    return result;
}

void ProgramProfile::stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool ProgramProfile::hasGuestIsland() const
{
    try {
        SqliteDatabase database(program_profile::storeFile(path("data")), SqliteDatabase::Access::readOnly);
        return database.read([](SqliteTransaction& tx) { return tx.query("SELECT 1 FROM space").next(); });
    } catch (const std::exception&) {
        return false;
    }
}

void ProgramProfile::makeGuestWorkspace(const QString& program) const
{
    using namespace std::chrono;
    const pid_t pid = start(program, {QStringLiteral("--guest")});
    const auto deadline = steady_clock::now() + seconds(60);
    while (!hasGuestIsland() && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(200));
    // The rest of the first start (its records of the workspace) settles.
    std::this_thread::sleep_for(seconds(5));
    stop(pid);
}

void ProgramProfile::fillGuestItems(int count, int doneToday, int recentDays, int islands) const
{
    fillGuestItems({count, doneToday, recentDays, islands});
}

void ProgramProfile::fillGuestItems(const BenchItems::Shape& shape) const
{
    BenchItems::make(program_profile::storeFile(path("data")), shape);
}

void ProgramProfile::writeSettings(const QVariantMap& values) const
{
    QSettings settings(path("config") + QStringLiteral("/zazor.app/zazor.conf"), QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
}

QString ProgramProfile::application()
{
    const QByteArray chosen = qgetenv("ZAZOR_BENCH_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(ZAZOR_BENCH_APPLICATION) : QString::fromLocal8Bit(chosen);
}

QString ProgramProfile::bareWindow()
{
    return QStringLiteral(ZAZOR_BENCH_BARE_WINDOW);
}
