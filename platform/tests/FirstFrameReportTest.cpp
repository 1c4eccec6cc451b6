#include "platform/diagnostics/FirstFrameReport.h"

#include "testing/TempDir.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace first_frame_report_test {

std::optional<int> takeNamed(int descriptor)
{
    qputenv("ZAZOR_FIRST_FRAME_FD", QByteArray::number(descriptor));
    std::optional<int> taken = first_frame_report::takeDescriptor();
    EXPECT_FALSE(qEnvironmentVariableIsSet("ZAZOR_FIRST_FRAME_FD")) << descriptor;
    return taken;
}

}  // namespace first_frame_report_test

using namespace first_frame_report_test;

// Only a descriptor handed over as a pipe or a socket is written to: a
// number that names one of the program's own files (its store, opened at
// a number the environment named) or nothing is left alone, and the
// variable never reaches a program started from here.
TEST(FirstFrameReport, TakesOnlyAPipeOrASocketHandedOver)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::optional<int> pipeEnd = takeNamed(ends[1]);
    ASSERT_EQ(pipeEnd, ends[1]);
    EXPECT_TRUE(fcntl(ends[1], F_GETFD) & FD_CLOEXEC);

    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(takeNamed(pair[0]), pair[0]);

    TempDir folder;
    QFile store(folder.filePath(QStringLiteral("store.sqlite")));
    ASSERT_TRUE(store.open(QIODevice::ReadWrite));
    store.write("SQLite format 3");
    store.flush();
    EXPECT_EQ(takeNamed(store.handle()), std::nullopt);

    const int closed = dup(ends[0]);
    close(closed);
    EXPECT_EQ(takeNamed(closed), std::nullopt);
    EXPECT_EQ(takeNamed(-1), std::nullopt);

    qputenv("ZAZOR_FIRST_FRAME_FD", "not a number");
    EXPECT_EQ(first_frame_report::takeDescriptor(), std::nullopt);
    qunsetenv("ZAZOR_FIRST_FRAME_FD");
    EXPECT_EQ(first_frame_report::takeDescriptor(), std::nullopt);

    for (const int descriptor : {ends[0], ends[1], pair[0], pair[1]})
        close(descriptor);
}

// Today's rows are told after the first frame, whether they came on screen
// before that frame's line went or after it, and then the pipe ends.
TEST(FirstFrameReport, TellsTodaysRowsAfterTheFirstFrame)
{
    for (const bool rowsFirst : {false, true}) {
        SCOPED_TRACE(rowsFirst ? "rows before the frame's line" : "rows after it");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        qputenv("ZAZOR_FIRST_FRAME_FD", QByteArray::number(ends[1]));
        qputenv("ZAZOR_TODAY_ROWS", "1");
        FirstFrameReport::claim();
        EXPECT_TRUE(FirstFrameReport::asksForTodayRows());
        EXPECT_FALSE(qEnvironmentVariableIsSet("ZAZOR_TODAY_ROWS"));
        if (rowsFirst)
            FirstFrameReport::sendTodayRows();
        FirstFrameReport::send();
        if (!rowsFirst)
            FirstFrameReport::sendTodayRows();
        FirstFrameReport::sendTodayRows();
        QByteArray told;
        char c = 0;
        while (read(ends[0], &c, 1) == 1)
            told.append(c);
        close(ends[0]);
        EXPECT_EQ(told, QByteArray("first-frame\ntoday-rows\n"));
    }
}
