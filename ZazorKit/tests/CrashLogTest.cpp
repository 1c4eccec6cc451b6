/*
 * Checks the crash record from both ends: that a dying process writes it, and that the next reader
 * turns it into a call stack tree. The death tests crash a child process, and the parent then
 * picks up the file the child left, so the path is all the two share. The parsing tests feed in
 * handwritten records, which lets them fix exact addresses and frame counts. Stacks are compared
 * through CrashReport::stackLines, so these tests depend on its output format too.
 */
#include "ZazorKit/analytics/CrashLog.h"

#include "ZazorKit/analytics/CrashReport.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace crash_log_test {

TEST(CrashLogTest, AFatalSignalIsRecordedAndTheProcessStillEndsByIt)
{
    TempDir dir;
    // The test never creates the data directory, so a record can appear only if the code under
    // test makes the missing folder.
    const QString path = dir.filePath(QStringLiteral("data/crash-record.txt"));
    // The second of slack keeps the lower bound true if the recorded time is a little coarser than
    // this clock.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    // The block runs in a child process, so the handler never gets installed in the test program
    // itself. KilledBySignal rejects a normal exit, so after writing the record the handler must
    // let the signal take its default course.
    EXPECT_EXIT(
        {
            CrashLog::install(path);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const std::optional<CrashLog::Entry> crash = CrashLog::takePending(path);
    ASSERT_TRUE(crash);
    EXPECT_EQ(crash->signal, SIGSEGV);
    ASSERT_TRUE(crash->time);
    EXPECT_GE(*crash->time, before);
    EXPECT_LE(*crash->time, QDateTime::currentDateTimeUtc());
    // Taking the entry consumes it: the file is gone and a second call finds nothing, so one crash
    // is not reported twice.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(CrashLog::takePending(path));

    // The frames include this test, as an offset within the test program.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QStringList lines = CrashReport::stackLines(crash->callStackTree, 30);
    ASSERT_FALSE(lines.isEmpty());
    const auto ours = std::find_if(lines.cbegin(), lines.cend(), [&program](const QString& line) {
        // A line reads "0 libc.so.6 +12304": index, binary, offset. Field 1 is therefore the
        // binary's name, which must equal the bare file name, without a directory.
        return line.section(QLatin1Char(' '), 1, 1) == program.fileName();
    });
    // Has to stay an ASSERT, because the next statement dereferences the iterator.
    ASSERT_NE(ours, lines.cend()) << lines.join(QLatin1Char('\n')).toStdString();
    const qint64 offset = ours->section(QLatin1Char('+'), 1).toLongLong();
    EXPECT_GT(offset, 0);
    // An offset into the binary stays below the file's size, while a raw load address would
    // normally be far above it.
    EXPECT_LT(offset, program.size());
}

TEST(CrashLogTest, AnAbortIsRecordedToo)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("crash-record.txt"));
    EXPECT_EXIT(
        {
            CrashLog::install(path);
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const std::optional<CrashLog::Entry> crash = CrashLog::takePending(path);
    ASSERT_TRUE(crash);
    // The exit check would pass without any handler, since std::abort ends by SIGABRT anyway. Only
    // the record shows that the handler ran.
    EXPECT_EQ(crash->signal, SIGABRT);
}

TEST(CrashLogTest, AfterUninstallASignalEndsTheProcessUnrecorded)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("crash-record.txt"));
    // If the handler were still installed, the child would leave with exit code 3, which
    // KilledBySignal does not accept.
    EXPECT_EXIT(
        {
            CrashLog::install(path);
            CrashLog::uninstall();
            if (CrashLog::installed())
                std::exit(3);
            // An abort, not a fault: an address-sanitised build keeps its
            // own handler for faults, which the uninstall rightly restores.
            std::raise(SIGABRT);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_FALSE(CrashLog::takePending(path));
    // Asked in the parent, where this test never called install: the child's handler state must
    // not show here.
    EXPECT_FALSE(CrashLog::installed());
}

TEST(CrashLogTest, ARecordBecomesACallStackTree)
{
    // Each frame takes a different way to its offset. In libc, +0x10 counts from raise, so the
    // maps decide: 0x7f0000003010 - 0x7f0000002000 + 0x2000 = 0x3010, or 12304. DozudOru gives
    // 0x1a2b, or 6699, by the same sum. libgone.so is in no mapping, so its own +0x40, or 64, is
    // used. The bare address has neither a name nor a mapping and becomes "? +0".
    const QByteArray record = "signal 7\n"
                              "time-ms 1768467600250\n"
                              "frames\n"
                              "/usr/lib/libc.so.6(raise+0x10)[0x7f0000003010]\n"
                              "zazor/DozudOru(+0x1a2b)[0x555500001a2b]\n"
                              "/opt/zazor/libgone.so(+0x40)[0x7e0000000040]\n"
                              "[0x1234]\n"
                              "maps\n"
                              "555500000000-555500001000 r--p 00000000 08:01 42 /opt/zazor/DozudOru\n"
                              "555500001000-555500009000 r-xp 00001000 08:01 42 /opt/zazor/DozudOru\n"
                              "7f0000000000-7f0000002000 r--p 00000000 08:01 7 /usr/lib/libc.so.6\n"
                              "7f0000002000-7f0000009000 r-xp 00002000 08:01 7 /usr/lib/libc.so.6\n"
                              "7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0 [stack]\n"
                              "end\n";
    const std::optional<CrashLog::Entry> crash = CrashLog::parse(record);
    ASSERT_TRUE(crash);
    EXPECT_EQ(crash->signal, 7);
    EXPECT_EQ(crash->time, QDateTime(QDate(2026, 1, 15), QTime(9, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(CrashReport::stackLines(crash->callStackTree, 30),
              (QStringList{"0 libc.so.6 +12304", "1 DozudOru +6699", "2 libgone.so +64", "3 ? +0"}));

    // Without a signal line there is no entry, even if a frames section follows.
    EXPECT_FALSE(CrashLog::parse(""));
    EXPECT_FALSE(CrashLog::parse("frames\n"));
}

// A record with more frames than the handler writes keeps the handler's
// number of them, however deep the rest would nest.
TEST(CrashLogTest, FramesBeyondWhatTheHandlerWritesAreLeftOut)
{
    // Every frame adds an object and an array to the nesting of the tree, and Qt's JSON parser
    // refuses input nested too deeply. An uncapped tree could thus yield no lines at all. These
    // records also have no time and no maps, which does not stop them from parsing.
    for (int written : {600, 12000}) {
        QByteArray record = "signal 11\nframes\n";
        for (int i = 0; i < written; ++i)
            record += "[0x" + QByteArray::number(i + 1, 16) + "]\n";
        record += "end\n";
        const std::optional<CrashLog::Entry> crash = CrashLog::parse(record);
        ASSERT_TRUE(crash) << written;
        // The limit passed is the full number of frames, so the cut to 128 must come from parse
        // and not from stackLines.
        const QStringList lines = CrashReport::stackLines(crash->callStackTree, written);
        EXPECT_EQ(lines.size(), 128) << written;
    }
}

}  // namespace crash_log_test
