/*
 * Checks how a JSON call stack tree is flattened into numbered text lines, and how exception and
 * signal numbers get their names. The helpers nest into each other: chain makes the frames, thread
 * wraps them as one stack, and tree serialises the stacks to the bytes that stackLines reads.
 * Distinct binary names and rising offsets show which thread was picked and in which order its
 * frames came out.
 */
#include "ZazorKit/analytics/CrashReport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <csignal>

namespace crash_report_test {

// A chain of `depth` frames of one binary, offsets 100, 101...
QJsonObject chain(const QString& binary, int depth)
{
    // Built from the innermost frame outwards, because inserting stores a copy and later changes
    // to the inner object would be lost. A depth of 3 makes 102 first, wraps it in 101, then in
    // 100, so the root returned carries offset 100. A depth of 0 gives an empty object.
    QJsonObject frame;
    for (int i = depth - 1; i >= 0; --i) {
        QJsonObject outer{{"binaryName", binary}, {"offsetIntoBinaryTextSegment", 100 + i}};
        if (!frame.isEmpty())
            outer.insert("subFrames", QJsonArray{frame});
        frame = outer;
    }
    return frame;
}

QByteArray tree(const QJsonArray& threads)
{
    return QJsonDocument(QJsonObject{{"callStacks", threads}}).toJson();
}

// Leaving out the flag omits the key altogether, which is a different input from an explicit
// false.
QJsonObject thread(const QJsonObject& root, std::optional<bool> attributed = std::nullopt)
{
    QJsonObject thread{{"callStackRootFrames", QJsonArray{root}}};
    if (attributed)
        thread.insert("threadAttributed", *attributed);
    return thread;
}

TEST(CrashReportTest, StackLinesFollowTheCrashedThread)
{
    // The attributed thread is second, so simply taking the first would fail.
    const QByteArray secondAttributed = tree({thread(chain("First", 2), false), thread(chain("Second", 2), true)});
    EXPECT_EQ(CrashReport::stackLines(secondAttributed, 30), (QStringList{"0 Second +100", "1 Second +101"}));

    // With no thread marked, the first one stands in.
    const QByteArray noneAttributed = tree({thread(chain("First", 1)), thread(chain("Second", 1))});
    EXPECT_EQ(CrashReport::stackLines(noneAttributed, 30), QStringList{"0 First +100"});

    // The limit cuts at the far end: of offsets 100 to 139, the 30 nearest the root stay.
    const QStringList deep = CrashReport::stackLines(tree({thread(chain("App", 40), true)}), 30);
    ASSERT_EQ(deep.size(), 30);
    EXPECT_EQ(deep.first(), QStringLiteral("0 App +100"));
    EXPECT_EQ(deep.last(), QStringLiteral("29 App +129"));

    // A frame with neither name nor offset still takes up a line, so the numbering of the others
    // would not shift.
    EXPECT_EQ(CrashReport::stackLines(tree({thread(QJsonObject{})}), 5), QStringList{"0 ? +0"});
}

TEST(CrashReportTest, NothingFromWhatIsNotATree)
{
    // Has three good frames, so the empty results for limits 0 and -1 further down come from the
    // limit alone.
    const QByteArray valid = tree({thread(chain("App", 3))});
    // In the case with two threads the first has a usable frame, yet the second lacks its root
    // frames and that voids the whole tree.
    const QByteArray cases[] = {
        "",
        "not json",
        R"({"callStacks":[]})",
        R"({"callStacks":[{"callStackRootFrames":[]}]})",
        R"({"callStacks":[{"threadAttributed":true}]})",
        R"({"callStacks":[{"callStackRootFrames":[{"binaryName":"App"}]},{"threadAttributed":false}]})",
        R"({"threads":[]})",
    };
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(CrashReport::stackLines(bytes, 30).isEmpty()) << bytes.toStdString();
    EXPECT_TRUE(CrashReport::stackLines(valid, 0).isEmpty());
    EXPECT_TRUE(CrashReport::stackLines(valid, -1).isEmpty());
}

TEST(CrashReportTest, Names)
{
    EXPECT_EQ(CrashReport::machExceptionName(1), QStringLiteral("EXC_BAD_ACCESS"));
    EXPECT_EQ(CrashReport::machExceptionName(12), QStringLiteral("EXC_GUARD"));
    // Numbers without a known name give an empty result, not a placeholder text.
    EXPECT_FALSE(CrashReport::machExceptionName(4));
    EXPECT_EQ(CrashReport::signalName(SIGSEGV), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(CrashReport::signalName(SIGBUS), QStringLiteral("SIGBUS"));
    EXPECT_EQ(CrashReport::signalName(SIGABRT), QStringLiteral("SIGABRT"));
    EXPECT_FALSE(CrashReport::signalName(SIGUSR1));
    EXPECT_FALSE(CrashReport::signalName(SIGTERM));
#ifdef __linux__
    // Signal numbers differ between platforms: 10 is SIGBUS on macOS but SIGUSR1 on common Linux
    // systems, where SIGBUS is 7. The lookup must follow the platform it is built for.
    EXPECT_EQ(CrashReport::signalName(7), QStringLiteral("SIGBUS"));
    EXPECT_EQ(CrashReport::signalName(11), QStringLiteral("SIGSEGV"));
    EXPECT_FALSE(CrashReport::signalName(10));
#endif
}

}  // namespace crash_report_test
