/*
 * Decodes a JSON call-stack tree into nested value types and flattens one thread's chain of
 * callers into numbered text lines; two lookups turn exception and signal numbers into names.
 * Decoding is recursive: the tree reads its threads and each thread its frames through their own
 * fromJson. Input that fails to decode yields an empty list and an unknown number yields no name,
 * so the caller picks the fallback.
 */
#include "ZazorKit/analytics/CrashReport.h"

#include "api/client/Json.h"

#include <csignal>

namespace crash_report {

// A frame and the chain of its callers. QList shares its elements, so deep
// trees copy cheaply.
struct Frame {
    // CrashLog leaves out a name or offset it could not find, and the outermost frame has no
    // subFrames, so all three may be missing.
    std::optional<QString> binaryName;
    std::optional<qint64> offsetIntoBinaryTextSegment;
    std::optional<QList<Frame>> subFrames;

    static Frame fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Frame"));
        return {r.optString("binaryName"), r.optInteger("offsetIntoBinaryTextSegment"), r.optList<Frame>("subFrames")};
    }
};

struct Thread {
    std::optional<bool> threadAttributed;
    QList<Frame> callStackRootFrames;

    static Thread fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Thread"));
        return {r.optBoolean("threadAttributed"), r.list<Frame>("callStackRootFrames")};
    }
};

struct Tree {
    QList<Thread> callStacks;

    static Tree fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Tree"));
        return {r.list<Thread>("callStacks")};
    }
};

}  // namespace crash_report

QStringList CrashReport::stackLines(const QByteArray& callStackTree, int limit)
{
    using namespace crash_report;
    Tree tree;
    try {
        tree = JsonReader::decode<Tree>(callStackTree);
    } catch (const JsonDecodingError&) {
        return {};
    }
    if (tree.callStacks.isEmpty())
        return {};
    // Comparing the optional with true passes over threads whose flag is missing as well as those
    // where it is false.
    const auto attributed = std::find_if(tree.callStacks.cbegin(), tree.callStacks.cend(),
                                         [](const Thread& thread) { return thread.threadAttributed == true; });
    const Thread& thread = attributed != tree.callStacks.cend() ? *attributed : tree.callStacks.first();
    if (thread.callStackRootFrames.isEmpty() || limit <= 0)
        return {};
    QStringList lines;
    // The pointer walks inside tree, which stays unchanged until the loop ends, so no frame is
    // copied.
    const Frame* frame = &thread.callStackRootFrames.first();
    while (frame && lines.size() < limit) {
        // The number is the count of lines so far, so it starts at 0, and the offset is printed in
        // decimal: a first frame in app at 0x1a2b gives "0 app +6699".
        lines.append(QStringLiteral("%1 %2 +%3")
                         .arg(lines.size())
                         .arg(frame->binaryName.value_or(QStringLiteral("?")))
                         .arg(frame->offsetIntoBinaryTextSegment.value_or(0)));
        frame = frame->subFrames && !frame->subFrames->isEmpty() ? &frame->subFrames->first() : nullptr;
    }
    return lines;
}

// A number without a case, such as 4, gives none, and describe() then falls back on the signal.
std::optional<QString> CrashReport::machExceptionName(int type)
{
    switch (type) {
    case 1: return QStringLiteral("EXC_BAD_ACCESS");
    case 2: return QStringLiteral("EXC_BAD_INSTRUCTION");
    case 3: return QStringLiteral("EXC_ARITHMETIC");
    case 5: return QStringLiteral("EXC_SOFTWARE");
    case 6: return QStringLiteral("EXC_BREAKPOINT");
    case 10: return QStringLiteral("EXC_CRASH");
    case 11: return QStringLiteral("EXC_RESOURCE");
    case 12: return QStringLiteral("EXC_GUARD");
    default: return std::nullopt;
    }
}

std::optional<QString> CrashReport::signalName(int signal)
{
    // The platform's own numbers: SIGBUS is 7 on Linux and 10 on macOS.
    switch (signal) {
    case SIGILL: return QStringLiteral("SIGILL");
    case SIGTRAP: return QStringLiteral("SIGTRAP");
    case SIGABRT: return QStringLiteral("SIGABRT");
    case SIGFPE: return QStringLiteral("SIGFPE");
    case SIGKILL: return QStringLiteral("SIGKILL");
    case SIGBUS: return QStringLiteral("SIGBUS");
    case SIGSEGV: return QStringLiteral("SIGSEGV");
    default: return std::nullopt;
    }
}
