/*
 * Checks how a program start passes its link over a local socket to a program that is already
 * running. A claim either listens, because nobody answers on the socket, or hands over to the one
 * that does; send and sendCommand deliver without claiming. The listening side reports links,
 * commands and bare starts by separate signals. These come through the event loop, so a spy's wait
 * comes before the result is checked. The sockets lie in temporary folders, which keeps the tests
 * apart from each other and from a real running program.
 */
#include "platform/urls/UrlSchemeHandoff.h"

#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace url_scheme_handoff_test {

const QStringList schemes{"zazor", "zazor-direct"};

TEST(UrlSchemeHandoff, HandsLinksOfItsSchemesToTheRunningProgram)
{
    TempDir dir;
    const QString socket = dir.filePath("links");
    EXPECT_FALSE(UrlSchemeHandoff::send(QUrl("zazor://today"), socket, std::chrono::milliseconds(200)));

    UrlSchemeHandoff running(schemes, socket);
    ASSERT_EQ(running.claim(std::nullopt), UrlSchemeHandoff::Claim::listening);
    QSignalSpy received(&running, &UrlSchemeHandoff::received);

    // The send succeeds here too: it reports delivery, and the listening side is the one that
    // drops a link of a foreign scheme.
    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("https://elsewhere.test/x"), socket));
    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("zazor://oauth?code=a%2Bb"), socket));
    ASSERT_TRUE(received.wait(eventWaitMs));
    // A further 200 ms with no signal shows that the foreign link was dropped and is not just
    // late.
    EXPECT_FALSE(received.wait(200));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toUrl(), QUrl("zazor://oauth?code=a%2Bb"));
}

// A command of the user's command line arrives apart from the addresses
// that starts hand over, and no address passes for one.
TEST(UrlSchemeHandoff, CommandsOfTheCommandLineArriveApartFromAddresses)
{
    TempDir dir;
    const QString socket = dir.filePath("links");
    UrlSchemeHandoff running(schemes, socket);
    ASSERT_EQ(running.claim(std::nullopt), UrlSchemeHandoff::Claim::listening);
    QSignalSpy received(&running, &UrlSchemeHandoff::received);
    QSignalSpy commands(&running, &UrlSchemeHandoff::commandReceived);

    // An address dressed up as a command. Both counts are 1 at the end, so this one raised neither
    // signal.
    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("command zazor://intent/add?text=x"), socket));
    EXPECT_TRUE(UrlSchemeHandoff::sendCommand(QUrl("zazor://intent/captured"), socket));
    ASSERT_TRUE(commands.wait(eventWaitMs));
    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("zazor://intent/add?text=x"), socket));
    ASSERT_TRUE(received.wait(eventWaitMs));
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toUrl(), QUrl("zazor://intent/captured"));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toUrl(), QUrl("zazor://intent/add?text=x"));
}

TEST(UrlSchemeHandoff, ALaterStartHandsOverAndLeavesTheRunningProgramItsSocket)
{
    TempDir dir;
    const QString socket = dir.filePath("links");
    UrlSchemeHandoff running(schemes, socket);
    ASSERT_EQ(running.claim(std::nullopt), UrlSchemeHandoff::Claim::listening);
    QSignalSpy received(&running, &UrlSchemeHandoff::received);
    QSignalSpy shown(&running, &UrlSchemeHandoff::showRequested);

    // A plain later start asks the running program to come forward.
    UrlSchemeHandoff plain(schemes, socket);
    EXPECT_EQ(plain.claim(std::nullopt), UrlSchemeHandoff::Claim::handedOver);
    ASSERT_TRUE(shown.wait(eventWaitMs));
    UrlSchemeHandoff withLink(schemes, socket);
    EXPECT_EQ(withLink.claim(QUrl("zazor://today")), UrlSchemeHandoff::Claim::handedOver);
    ASSERT_TRUE(received.wait(eventWaitMs));
    EXPECT_EQ(received.at(0).at(0).toUrl(), QUrl("zazor://today"));
    EXPECT_EQ(shown.count(), 1);

    // The running program still takes links after both starts ended.
    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("zazor://calendar"), socket));
    ASSERT_TRUE(received.wait(eventWaitMs));
    EXPECT_EQ(received.count(), 2);
}

TEST(UrlSchemeHandoff, ASocketLeftByAProgramThatEndedIsTakenOverOnlyWhenNothingAnswers)
{
    TempDir dir;
    const QString socket = dir.filePath("links");
    // A plain empty file at the path plays the part of a leftover socket: nothing answers there,
    // so claim takes the path over and listens.
    dir.writeFile("links", QByteArray());
    UrlSchemeHandoff next(schemes, socket);
    ASSERT_EQ(next.claim(QUrl("zazor://today")), UrlSchemeHandoff::Claim::listening);
    // The claim's own word is not enough: the probe shows that the path now takes connections.
    QLocalSocket probe;
    probe.connectToServer(socket);
    EXPECT_TRUE(probe.waitForConnected(2000));
}

// Only the user reaches the running program: a socket outside the runtime
// folder has no rights for others, one inside it sits in a folder that has
// none. Both take the links of later starts.
TEST(UrlSchemeHandoff, OnlyTheUserReachesTheSocketWhereverItIs)
{
    TempDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Points XDG_RUNTIME_DIR at a folder and puts the old state back on leaving the scope, also
    // when an ASSERT returns early. The two members are filled before the constructor body runs,
    // so they hold the state from before. The flag tells an unset variable from an empty one,
    // which the value alone does not.
    struct RuntimeFolder {
        const bool was = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        explicit RuntimeFolder(const QString& path) { qputenv("XDG_RUNTIME_DIR", path.toUtf8()); }
        ~RuntimeFolder() { was ? qputenv("XDG_RUNTIME_DIR", before) : qunsetenv("XDG_RUNTIME_DIR"); }
    } runtimeFolder(runtime.path());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    TempDir elsewhere;
    // Others may enter and read this folder (0755), so here the socket file itself has to shut
    // them out.
    QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The default name must be asked for after the variable is set, since it follows
    // XDG_RUNTIME_DIR.
    for (const QString& socket : {UrlSchemeHandoff::defaultSocketName(), elsewhere.filePath("links")}) {
        SCOPED_TRACE(socket.toStdString());
        UrlSchemeHandoff running(schemes, socket);
        ASSERT_EQ(running.claim(std::nullopt), UrlSchemeHandoff::Claim::listening);
        const QFileInfo file(socket);
        // Shutting others out at one level is enough: either the socket or its folder has no
        // rights for group and others.
        EXPECT_TRUE(!(file.permissions() & others) || !(QFileInfo(file.absolutePath()).permissions() & others));
        QSignalSpy received(&running, &UrlSchemeHandoff::received);
        EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("zazor://today"), socket));
        ASSERT_TRUE(received.wait(eventWaitMs));
    }
    EXPECT_TRUE(UrlSchemeHandoff::defaultSocketName().startsWith(runtime.path()));
}

}  // namespace url_scheme_handoff_test
