#include "platform/urls/LineSocket.h"

#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace line_socket_test {

constexpr qsizetype longest = 16;

// What a sender writes before it closes: only a whole line, shorter than
// the longest, is taken; the socket goes on taking the next sender's line.
TEST(LineSocket, TakesOnlyWholeLinesOfItsLength)
{
    struct Case {
        const char* name;
        QByteArray written;
        std::optional<QByteArray> taken;
    };
    const Case cases[] = {
        {"a line", "zazor://today\n", QByteArray("zazor://today")},
        {"what follows a line's end", "show\nmore\n", QByteArray("show")},
        {"no line's end", "zazor://today", std::nullopt},
        {"longer than a line", QByteArray(longest, 'x') + '\n', std::nullopt},
        {"nothing", "", std::nullopt},
    };
    TempDir dir;
    const QString name = dir.filePath("lines");
    LineSocket socket(longest);
    ASSERT_TRUE(socket.listen(name, true));
    QSignalSpy received(&socket, &LineSocket::lineReceived);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sender of the local socket layer of Qt, as older programs are.
        QLocalSocket sender;
        sender.connectToServer(name);
        ASSERT_TRUE(sender.waitForConnected(2000));
        sender.write(c.written);
        ASSERT_TRUE(c.written.isEmpty() || sender.waitForBytesWritten(2000));
        sender.disconnectFromServer();
        ASSERT_TRUE(LineSocket::send(name, "next", std::chrono::seconds(2)));
        // The sender before is read before the next one is taken.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty() && received.last().at(0).toByteArray() == "next"; }, eventWaitMs));
        ASSERT_EQ(received.count(), c.taken ? 2 : 1);
        if (c.taken) {
            EXPECT_EQ(received.at(0).at(0).toByteArray(), *c.taken);
        }
        EXPECT_EQ(received.last().at(0).toByteArray(), QByteArray("next"));
        received.clear();
    }
}

// The socket file goes with the socket; nothing is sent once it has.
TEST(LineSocket, ItsFileGoesWithIt)
{
    TempDir dir;
    const QString name = dir.filePath("lines");
    {
        LineSocket socket(longest);
        ASSERT_TRUE(socket.listen(name, false));
        EXPECT_TRUE(QFileInfo::exists(name));
    }
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_FALSE(LineSocket::send(name, "show", std::chrono::milliseconds(200)));
}

}  // namespace line_socket_test
