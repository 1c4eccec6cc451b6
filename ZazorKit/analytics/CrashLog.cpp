#include "ZazorKit/analytics/CrashLog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace crash_log {

// ---- In the signal handler: no allocation, no locks, no Qt -----------------

int recordFd = -1;
std::atomic<bool> crashing{false};
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int fatalSignalCount = int(sizeof fatalSignals / sizeof fatalSignals[0]);
// What each signal did before install(), put back by uninstall().
struct sigaction earlierActions[fatalSignalCount];
bool handlersInstalled = false;
// The handler runs here, so that a stack overflow can still be recorded.
alignas(16) char alternateStack[128 * 1024];
// The handler's own frame and the kernel's signal trampoline.
constexpr int handlerFrames = 2;
constexpr int maxFrames = 128;

void writeAll(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(recordFd, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

void writeText(const char* text)
{
    writeAll(text, std::strlen(text));
}

void writeNumber(long long value)
{
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    const bool negative = value < 0;
    unsigned long long rest = negative ? 0ull - (unsigned long long)value : (unsigned long long)value;
    do {
        *--at = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (negative)
        *--at = '-';
    writeAll(at, size_t(end - at));
}

// The memory map lets the next start turn addresses into offsets within
// their binaries.
void copyMemoryMap()
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(maps, buffer, sizeof buffer)) > 0)
        writeAll(buffer, size_t(count));
    ::close(maps);
}

void onFatalSignal(int signal, siginfo_t*, void*)
{
    // One record per process: a second crashing thread only ends it.
    if (!crashing.exchange(true) && recordFd >= 0) {
        writeText("signal ");
        writeNumber(signal);
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        writeText("\ntime-ms ");
        writeNumber((long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
        writeText("\nframes\n");
        void* frames[maxFrames];
        const int count = ::backtrace(frames, maxFrames);
        if (count > handlerFrames)
            ::backtrace_symbols_fd(frames + handlerFrames, count - handlerFrames, recordFd);
        writeText("maps\n");
        copyMemoryMap();
        writeText("end\n");
    }
    // SA_RESETHAND put the default action back; the signal is blocked until
    // the handler returns, and then ends the process as it would have.
    ::raise(signal);
}

// ---- At the next start ---------------------------------------------------

struct Frame {
    QString path;
    std::optional<quint64> address;
    std::optional<quint64> offset;  // within the binary, when backtrace knew it
};

// "/usr/lib/libc.so.6(abort+0x12)[0x7f00]", "app(+0x1a2b)[0x5600]" or "[0x7f00]".
std::optional<Frame> frameOf(const QString& line)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(?:(.*)\(([^()]*)\))?\s*\[0x([0-9a-fA-F]+)\]$)"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    Frame frame{match.captured(1), std::nullopt, std::nullopt};
    bool ok = false;
    const quint64 address = match.captured(3).toULongLong(&ok, 16);
    if (ok)
        frame.address = address;
    const QString symbol = match.captured(2);
    if (symbol.startsWith(QLatin1String("+0x"))) {
        const quint64 offset = symbol.mid(3).toULongLong(&ok, 16);
        if (ok)
            frame.offset = offset;
    }
    return frame;
}

// The mapped files of the crashed process, each range with the load address
// of its file (the lowest start less file offset).
class MemoryMap {
public:
    explicit MemoryMap(const QStringList& lines)
    {
        static const QRegularExpression pattern(
            QStringLiteral(R"(^([0-9a-f]+)-([0-9a-f]+) \S+ ([0-9a-f]+) \S+ \d+\s+(/.*)$)"));
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = pattern.match(line);
            if (!match.hasMatch())
                continue;
            const Range range{match.captured(1).toULongLong(nullptr, 16), match.captured(2).toULongLong(nullptr, 16),
                              match.captured(4)};
            const quint64 fileOffset = match.captured(3).toULongLong(nullptr, 16);
            if (fileOffset > range.start)
                continue;
            ranges_.append(range);
            const quint64 base = range.start - fileOffset;
            if (!bases_.contains(range.path) || base < bases_.value(range.path))
                bases_.insert(range.path, base);
        }
    }

    // The file mapped at `address` and the address's offset within it.
    std::optional<std::pair<QString, quint64>> locate(quint64 address) const
    {
        for (const Range& range : ranges_) {
            if (address >= range.start && address < range.end)
                return std::make_pair(range.path, address - bases_.value(range.path));
        }
        return std::nullopt;
    }

private:
    struct Range {
        quint64 start;
        quint64 end;
        QString path;
    };
    QList<Range> ranges_;
    QHash<QString, quint64> bases_;
};

// A frame by the memory map when it covers the address (backtrace names the
// main program as it was started, the map by its full path), else by what
// backtrace wrote.
QJsonObject frameJson(const Frame& frame, const MemoryMap& map)
{
    QString path = frame.path;
    std::optional<quint64> offset = frame.offset;
    if (const auto located = frame.address ? map.locate(*frame.address) : std::nullopt) {
        path = located->first;
        offset = located->second;
    }
    QJsonObject json;
    if (!path.isEmpty())
        json.insert(QStringLiteral("binaryName"), QFileInfo(path).fileName());
    if (offset)
        json.insert(QStringLiteral("offsetIntoBinaryTextSegment"), qint64(*offset));
    return json;
}

// The crashed thread's frames as one chain: each frame's first sub-frame is
// its caller.
QByteArray callStackTree(const QList<Frame>& frames, const MemoryMap& map)
{
    QJsonArray roots;
    for (auto frame = frames.crbegin(); frame != frames.crend(); ++frame) {
        QJsonObject json = frameJson(*frame, map);
        if (!roots.isEmpty())
            json.insert(QStringLiteral("subFrames"), roots);
        roots = QJsonArray{json};
    }
    const QJsonObject thread{{QStringLiteral("threadAttributed"), true},
                             {QStringLiteral("callStackRootFrames"), roots}};
    return QJsonDocument(QJsonObject{{QStringLiteral("callStacks"), QJsonArray{thread}}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace crash_log

QString CrashLog::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/crash-record.txt");
}

bool CrashLog::install(const QString& path)
{
    using namespace crash_log;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (recordFd >= 0)
        ::close(recordFd);
    recordFd = fd;
    // The first backtrace() loads the unwinder, which allocates: done here,
    // not in the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // A second install keeps the actions saved by the first.
    for (int i = 0; i < fatalSignalCount; ++i)
        ::sigaction(fatalSignals[i], &action, handlersInstalled ? nullptr : &earlierActions[i]);
    handlersInstalled = true;
    return true;
}

void CrashLog::uninstall()
{
    using namespace crash_log;
    if (!handlersInstalled)
        return;
    for (int i = 0; i < fatalSignalCount; ++i)
        ::sigaction(fatalSignals[i], &earlierActions[i], nullptr);
    handlersInstalled = false;
    if (recordFd >= 0)
        ::close(recordFd);
    recordFd = -1;
}

bool CrashLog::installed()
{
    return crash_log::handlersInstalled;
}

std::optional<CrashLog::Entry> CrashLog::takePending(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray record = file.readAll();
    file.close();
    QFile::remove(path);
    return parse(record);
}

CrashLog::Sections CrashLog::sectionsOf(const QByteArray& record)
{
    Sections sections;
    QStringList* section = &sections.head;
    for (const QString& line : QString::fromUtf8(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line == QLatin1String("frames"))
            section = &sections.frames;
        else if (line == QLatin1String("maps"))
            section = &sections.maps;
        else if (line == QLatin1String("end"))
            break;
        else
            section->append(line);
    }
    return sections;
}

std::optional<CrashLog::Entry> CrashLog::parse(const QByteArray& record)
{
    const Sections sections = sectionsOf(record);
    Entry entry;
    bool hasSignal = false;
    for (const QString& line : sections.head) {
        if (line.startsWith(QLatin1String("signal "))) {
            entry.signal = line.mid(7).toInt(&hasSignal);
        } else if (line.startsWith(QLatin1String("time-ms "))) {
            bool ok = false;
            const qint64 msecs = line.mid(8).toLongLong(&ok);
            if (ok)
                entry.time = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        }
    }
    if (!hasSignal)
        return std::nullopt;
    entry.callStackTree = stackTreeOf(sections.frames, sections.maps);
    return entry;
}

QByteArray CrashLog::stackTreeOf(const QStringList& frameLines, const QStringList& mapLines)
{
    using namespace crash_log;
    QList<Frame> frames;
    for (const QString& line : frameLines) {
        // A handler writes at most this many; more are not its record.
        if (frames.size() >= maxFrames)
            break;
        if (const std::optional<Frame> frame = frameOf(line))
            frames.append(*frame);
    }
    return callStackTree(frames, MemoryMap(mapLines));
}
