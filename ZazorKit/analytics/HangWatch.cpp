/*
 * Two threads share a few atomics here. The watched thread stores a start time and raises a count
 * with each turn, and the watcher loop holds these against the clock to spot a turn that lasts too
 * long. It then interrupts the hung thread with a signal to get its frames and rewrites a record
 * file until the count moves. The same text is parsed back into an entry, at once for the callback
 * or later from the file. Stopping joins the watcher before the shared state is freed.
 */
#include "ZazorKit/analytics/HangWatch.h"

#include "ZazorKit/analytics/CrashLog.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <time.h>
#include <unistd.h>

namespace hang_watch {

using namespace std::chrono_literals;

// ---- Written by the watched thread ---------------------------------------

// Whether the thread is handling something (rather than waiting for it).
std::atomic<bool> busy{false};
// Counts every event and every wait: unchanged while the thread hangs.
std::atomic<quint64> turns{0};
// When the current event began, on the monotonic clock.
std::atomic<qint64> turnStartedNs{0};
// 1 while the watcher sleeps until the thread is busy again.
std::atomic<int> parked{0};

// On Linux this clock ignores wall-time corrections and the time the machine is suspended, so
// neither looks like a hang.
qint64 monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// ---- The frames, taken on the hung thread by a signal ----------------------

constexpr int maxFrames = 64;
// The handler's own frame and the kernel's signal trampoline.
constexpr int handlerFrames = 2;
void* frames[maxFrames];
std::atomic<int> frameCount{0};
sem_t framesTaken;
struct sigaction earlierAction;

int frameSignal()
{
    return SIGRTMIN + 5;
}

void onFrameSignal(int, siginfo_t*, void*)
{
    // The signal can land between a failed call of the hung thread and its look at errno, so the
    // value is put back afterwards.
    const int saved = errno;
    frameCount.store(::backtrace(frames, maxFrames));
    ::sem_post(&framesTaken);
    errno = saved;
}

// ---- The watcher ------------------------------------------------------------

struct Watch {
    std::string path;
    HangWatch::Ended ended;
    std::chrono::milliseconds threshold{HangWatch::defaultThresholdMs};
    pthread_t watched{};
    QObject* filter = nullptr;
    QList<QMetaObject::Connection> hooks;

    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::thread thread;
};

// Read and set without a lock, so install(), uninstall() and installed() must not overlap on
// different threads.
Watch* current = nullptr;

// How often a hang's record is brought up to date, and how soon its end is seen.
constexpr auto followInterval = 50ms;
constexpr auto rewriteInterval = 250ms;

QStringList takeFrames(pthread_t thread)
{
    frameCount.store(0);
    if (::pthread_kill(thread, frameSignal()) != 0)
        return {};
    timespec deadline{};
    ::clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += 1;
    // The deadline is an absolute time, so a wait cut short by a signal resumes without gaining
    // another second.
    while (::sem_timedwait(&framesTaken, &deadline) != 0) {
        if (errno != EINTR)
            return {};
    }
    const int count = frameCount.load();
    if (count <= handlerFrames)
        return {};
    QStringList lines;
    // Of 10 return addresses, the last 8 become text. The strings live in the one block freed
    // below, so they are copied out first.
    char** symbols = ::backtrace_symbols(frames + handlerFrames, count - handlerFrames);
    if (!symbols)
        return {};
    for (int i = 0; i < count - handlerFrames; ++i)
        lines.append(QString::fromLocal8Bit(symbols[i]));
    std::free(symbols);
    return lines;
}

// Load addresses can differ from run to run, so the map has to be saved by the process the frames
// came from.
QByteArray memoryMap()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// A start of 5000 and a duration of 2100 give the lines "hang-ms 5000" and "duration-ms 2100",
// then the frames, the map and "end". parse() looks for these words, so both must change together.
QByteArray recordOf(qint64 startedMs, qint64 durationMs, const QStringList& frameLines, const QByteArray& maps)
{
    QByteArray record = "hang-ms " + QByteArray::number(startedMs) + "\nduration-ms " + QByteArray::number(durationMs)
                        + "\nframes\n";
    for (const QString& line : frameLines)
        record += line.toUtf8() + '\n';
    return record + "maps\n" + maps + "end\n";
}

// Replaces the record whole: a kill between two writes leaves the last one.
// Plain system calls, so that a forked child can watch too.
void writeRecord(const std::string& path, const QByteArray& record)
{
    const std::string partial = path + ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const char* data = record.constData();
    size_t left = size_t(record.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= size_t(written);
    }
    ::close(fd);
    // After a short write, as on a full disk, the partial file is dropped and the earlier record
    // stays.
    if (left == 0)
        ::rename(partial.c_str(), path.c_str());
    else
        ::unlink(partial.c_str());
}

// Follows one hang of the turn `seen` to its end (or the watch's).
void follow(Watch& watch, std::unique_lock<std::mutex>& lock, quint64 seen, qint64 startedNs)
{
    // The start is known only on the monotonic clock, so its calendar time is counted back: at
    // 100000 ms now, a turn 2100 ms old began at 97900.
    const qint64 startedMs =
        QDateTime::currentMSecsSinceEpoch() - (monotonicNs() - startedNs) / 1000000;
    const QStringList frameLines = takeFrames(watch.watched);
    const QByteArray maps = memoryMap();
    auto durationMs = [startedNs] { return (monotonicNs() - startedNs) / 1000000; };
    writeRecord(watch.path, recordOf(startedMs, durationMs(), frameLines, maps));
    auto lastWrite = std::chrono::steady_clock::now();
    while (turns.load() == seen) {
        // The wait releases the mutex, which lets uninstall() set `stopping`. After a stop the
        // record keeps its last written duration and `ended` does not run.
        if (watch.stop.wait_for(lock, followInterval, [&watch] { return watch.stopping; }))
            return;
        if (std::chrono::steady_clock::now() - lastWrite >= rewriteInterval) {
            writeRecord(watch.path, recordOf(startedMs, durationMs(), frameLines, maps));
            lastWrite = std::chrono::steady_clock::now();
        }
    }
    const QByteArray record = recordOf(startedMs, durationMs(), frameLines, maps);
    writeRecord(watch.path, record);
    if (watch.ended) {
        // The callback gets what a reader of the file would get. It runs with the mutex held, so
        // it must not call uninstall(), which takes that mutex and joins this thread.
        if (const std::optional<HangWatch::Entry> entry = HangWatch::parse(record))
            watch.ended(*entry);
    }
}

void run(Watch& watch)
{
    // Named for whoever looks at the program's threads.
    ::pthread_setname_np(::pthread_self(), "hang-watch");
    std::unique_lock lock(watch.mutex);
    while (!watch.stopping) {
        // Sleeps while the thread waits for events: its next event wakes this.
        parked.store(1);
        // `parked` is set before `busy` is read, while turned() sets `busy` before it reads
        // `parked`. Whichever side comes second sees the other's store, so no wake-up is lost.
        if (!busy.load()) {
            lock.unlock();
            parked.wait(1);
            lock.lock();
            continue;
        }
        parked.store(0);
        const quint64 seen = turns.load();
        const qint64 startedNs = turnStartedNs.load();
        // If the count moved between the two reads, the start time may belong to another turn, so
        // both are read again.
        if (turns.load() != seen)
            continue;
        const auto hungFor = std::chrono::nanoseconds(monotonicNs() - startedNs);
        if (hungFor < watch.threshold) {
            // Sleeps only for the rest of the threshold: a turn 300 ms old with a limit of 2000 ms
            // is looked at again after 1700 ms.
            if (watch.stop.wait_for(lock, watch.threshold - hungFor, [&watch] { return watch.stopping; }))
                return;
            continue;
        }
        if (busy.load() && turns.load() == seen)
            follow(watch, lock, seen, startedNs);
    }
}

void wake()
{
    if (parked.exchange(0) == 1)
        parked.notify_one();
}

// Sees every event of the watched thread's objects.
class TurnFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        HangWatch::turned();
        return false;
    }
};

}  // namespace hang_watch

QString HangWatch::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/hang-record.txt");
}

void HangWatch::turned()
{
    using namespace hang_watch;
    // The start is stored before the count, and both before `busy`. Were `busy` set first after a
    // wait of 10 s, the watcher could pair it with the old start and take the wait for a hang.
    turnStartedNs.store(monotonicNs());
    turns.fetch_add(1);
    busy.store(true);
    wake();
}

void HangWatch::waiting()
{
    using namespace hang_watch;
    busy.store(false);
    // The new count also ends a hang being followed when the thread goes straight into a wait.
    turns.fetch_add(1);
}

bool HangWatch::install(const QString& path, Ended ended, int thresholdMs)
{
    using namespace hang_watch;
    if (current)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The first backtrace() loads the unwinder, which allocates: done here,
    // not in the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    ::sem_init(&framesTaken, 0, 0);
    struct sigaction action {};
    action.sa_sigaction = onFrameSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(frameSignal(), &action, &earlierAction);

    auto* watch = new Watch;
    watch->path = QFile::encodeName(path).toStdString();
    watch->ended = std::move(ended);
    watch->threshold = std::chrono::milliseconds(thresholdMs);
    watch->watched = ::pthread_self();
    // Qt calls an application's event filter only for objects of the application's thread, so it
    // is of use only when that thread is the watched one.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && application->thread() == QThread::currentThread()) {
        watch->filter = new TurnFilter(application);
        application->installEventFilter(watch->filter);
    }
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        watch->hooks.append(QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &HangWatch::turned));
        watch->hooks.append(
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &HangWatch::waiting));
    }
    // The thread counts as busy until its first wait, so a hang before the loop begins is seen
    // too. These values must be in place before the watcher starts reading them.
    busy.store(true);
    turnStartedNs.store(monotonicNs());
    turns.fetch_add(1);
    current = watch;
    watch->thread = std::thread([watch] { run(*watch); });
    return true;
}

void HangWatch::uninstall()
{
    using namespace hang_watch;
    Watch* watch = current;
    if (!watch)
        return;
    {
        // The watcher holds this mutex from its test of `stopping` until it sleeps, so it cannot
        // miss the change. It may sleep on the condition variable or on `parked`, hence both are
        // woken below.
        std::lock_guard lock(watch->mutex);
        watch->stopping = true;
    }
    watch->stop.notify_all();
    parked.store(0);
    parked.notify_all();
    watch->thread.join();
    for (const QMetaObject::Connection& hook : watch->hooks)
        QObject::disconnect(hook);
    delete watch->filter;
    ::sigaction(frameSignal(), &earlierAction, nullptr);
    ::sem_destroy(&framesTaken);
    current = nullptr;
    delete watch;
}

bool HangWatch::installed()
{
    return hang_watch::current != nullptr;
}

std::optional<HangWatch::Entry> HangWatch::takePending(const QString& path)
{
    const std::optional<Entry> entry = peek(path);
    // Removed even when it did not parse, so a broken record is not met again at the next start.
    clear(path);
    return entry;
}

std::optional<HangWatch::Entry> HangWatch::peek(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

void HangWatch::clear(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".partial"));
}

std::optional<HangWatch::Entry> HangWatch::parse(const QByteArray& record)
{
    const CrashLog::Sections sections = CrashLog::sectionsOf(record);
    // Both numbers are required. A line whose value is no number, or a negative duration, is
    // passed over, and of repeated lines the last one counts.
    std::optional<qint64> startedMs;
    std::optional<qint64> durationMs;
    for (const QString& line : sections.head) {
        bool ok = false;
        const qint64 value = line.section(QLatin1Char(' '), 1).toLongLong(&ok);
        if (ok && line.startsWith(QLatin1String("hang-ms ")))
            startedMs = value;
        else if (ok && line.startsWith(QLatin1String("duration-ms ")) && value >= 0)
            durationMs = value;
    }
    if (!startedMs || !durationMs)
        return std::nullopt;
    return Entry{QDateTime::fromMSecsSinceEpoch(*startedMs, Qt::UTC), *durationMs,
                 CrashLog::stackTreeOf(sections.frames, sections.maps)};
}
