#include "platform/diagnostics/FirstFrameReport.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <memory>
#include <utility>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace first_frame_report {

// A beat of this length; a later beat tells how long the loop was away.
constexpr int beatMs = 2;

const char* const descriptorVariable = "ZAZOR_FIRST_FRAME_FD";

std::optional<int> claimed;
// Today's rows: asked for, already on screen, and the descriptor that
// waits for them once the first frame was told.
bool rowsAsked = false;
bool rowsShown = false;
std::optional<int> awaitingRows;

void writeLine(int descriptor, const QByteArray& line)
{
    // A benchmark that has gone away leaves nothing to tell.
    [[maybe_unused]] const ssize_t written = write(descriptor, line.constData(), size_t(line.size()));
}

// A stretch this long is named on standard error when asked for.
constexpr qint64 loggedNs = 3000000;

// The system's monotonic clock, which a profiler can stamp its samples with.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Follows the event loop for `windowMs` with a precise timer and reports
// the longest gap between its beats, less the beat itself.
void watchSlices(int descriptor, int windowMs)
{
    const bool logs = qEnvironmentVariableIsSet("ZAZOR_SLICE_LOG");
    if (logs)
        std::fprintf(stderr, "slice-watch first-frame %lld\n", static_cast<long long>(monotonicNs()));
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(beatMs);
    auto window = std::make_shared<QElapsedTimer>();
    auto beat = std::make_shared<QElapsedTimer>();
    auto longestNs = std::make_shared<qint64>(0);
    window->start();
    beat->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        const qint64 gapNs = beat->nsecsElapsed() - qint64(beatMs) * 1000000;
        if (logs && gapNs >= loggedNs) {
            const qint64 end = monotonicNs();
            std::fprintf(stderr, "slice-watch gap %lld %lld %.2f\n", static_cast<long long>(end - gapNs),
                         static_cast<long long>(end), double(gapNs) / 1e6);
        }
        *longestNs = std::max(*longestNs, gapNs);
        beat->restart();
        if (window->elapsed() < windowMs)
            return;
        timer->stop();
        timer->deleteLater();
        writeLine(descriptor, "longest-slice " + QByteArray::number(double(*longestNs) / 1e6, 'f', 2) + '\n');
        close(descriptor);
    });
    timer->start();
}

}  // namespace first_frame_report

std::optional<int> first_frame_report::takeDescriptor()
{
    bool given = false;
    const int descriptor = qEnvironmentVariableIntValue(descriptorVariable, &given);
    qunsetenv(descriptorVariable);
    struct stat status {};
    if (!given || descriptor < 0 || fstat(descriptor, &status) != 0
        || !(S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)))
        return std::nullopt;
    fcntl(descriptor, F_SETFD, fcntl(descriptor, F_GETFD) | FD_CLOEXEC);
    return descriptor;
}

void FirstFrameReport::claim()
{
    first_frame_report::claimed = first_frame_report::takeDescriptor();
    first_frame_report::rowsAsked = first_frame_report::claimed && qEnvironmentVariableIsSet("ZAZOR_TODAY_ROWS");
    first_frame_report::rowsShown = false;
    qunsetenv("ZAZOR_TODAY_ROWS");
}

bool FirstFrameReport::asksForTodayRows()
{
    return first_frame_report::rowsAsked;
}

void FirstFrameReport::sendTodayRows()
{
    using namespace first_frame_report;
    rowsShown = true;
    if (const std::optional<int> descriptor = std::exchange(awaitingRows, std::nullopt)) {
        writeLine(*descriptor, "today-rows\n");
        close(*descriptor);
    }
}

void FirstFrameReport::send()
{
    const std::optional<int> descriptor = std::exchange(first_frame_report::claimed, std::nullopt);
    if (!descriptor)
        return;
    first_frame_report::writeLine(*descriptor, "first-frame\n");
    bool watched = false;
    const int windowMs = qEnvironmentVariableIntValue("ZAZOR_SLICE_WATCH_MS", &watched);
    if (watched && windowMs > 0 && QCoreApplication::instance()) {
        first_frame_report::watchSlices(*descriptor, windowMs);
        return;
    }
    if (first_frame_report::rowsAsked) {
        first_frame_report::awaitingRows = descriptor;
        if (first_frame_report::rowsShown)
            sendTodayRows();
        return;
    }
    close(*descriptor);
}
