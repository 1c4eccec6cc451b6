// Starts of the built program, one after another in one profile. They run
// only inside the temporary profile that testing/run-in-temp-home.sh gives
// this test program (the CTest test DozudOru_single_instance), never in the
// user's.

#include "platform/urls/UrlSchemeHandoff.h"
#include "testing/WaitFor.h"

#include <QtCore/QProcess>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace single_instance_test {

// An upper limit in milliseconds, not a delay: the waits that use it return as soon as the process
// has started or finished.
constexpr int startWait = 60000;

class SingleInstance : public ::testing::Test {
protected:
    // Owns the processes through pointers, so the references that start() returns stay valid when
    // a later start makes the vector grow.
    std::vector<std::unique_ptr<QProcess>> started;

    void SetUp() override
    {
        // The first variable only has to be set, the second must hold text, because start() runs
        // it as the program. A skip here keeps the test body from running.
        if (!qEnvironmentVariableIsSet("ZAZOR_TEMP_HOME") || qEnvironmentVariableIsEmpty("ZAZOR_PROGRAM"))
            GTEST_SKIP() << "starts the program only in a temporary profile";
    }

    void TearDown() override
    {
        for (const auto& process : started) {
            process->kill();
            process->waitForFinished();
        }
    }

    QProcess& start(const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(qEnvironmentVariable("ZAZOR_PROGRAM"));
        process->setArguments(arguments);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start();
        // EXPECT, since ASSERT returns without a value and can't stand in a function that returns
        // a reference.
        EXPECT_TRUE(process->waitForStarted(startWait));
        started.push_back(std::move(process));
        return *started.back();
    }

    // Takes no arguments, so qWaitFor can poll it; each call tries a new connection for up to a
    // second and drops it on return.
    static bool answers()
    {
        QLocalSocket socket;
        socket.connectToServer(UrlSchemeHandoff::defaultSocketName());
        return socket.waitForConnected(1000);
    }

    // A start that hands over ends by itself, with success.
    static void expectHandedOver(QProcess& process)
    {
        ASSERT_TRUE(process.waitForFinished(startWait)) << "the later start kept running";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
};

TEST_F(SingleInstance, LaterStartsHandOverToTheRunningProgramWhichKeepsItsSocket)
{
    QProcess& first = start({QStringLiteral("--guest")});
    // The later starts need a listening program to hand over to, so this wait comes before them.
    ASSERT_TRUE(QTest::qWaitFor(&SingleInstance::answers, eventWaitMs));

    expectHandedOver(start({QStringLiteral("--guest")}));
    expectHandedOver(start({QStringLiteral("zazor://tab/calendar")}));
    expectHandedOver(start({QStringLiteral("say")}));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(answers());
}

TEST_F(SingleInstance, AStartAfterAProgramThatEndedAbruptlyTakesItsSocketOver)
{
    QProcess& ended = start({QStringLiteral("--guest")});
    ASSERT_TRUE(QTest::qWaitFor(&SingleInstance::answers, eventWaitMs));
    // kill() gives the program no chance to clean up after itself.
    ended.kill();
    ASSERT_TRUE(ended.waitForFinished(startWait));
    // Its socket file stays behind and answers nothing.
    EXPECT_FALSE(answers());

    QProcess& next = start({QStringLiteral("--guest")});
    // The killed process has already finished, so an answer now comes from the new one.
    ASSERT_TRUE(QTest::qWaitFor(&SingleInstance::answers, eventWaitMs));
    EXPECT_EQ(next.state(), QProcess::Running);
}

}  // namespace single_instance_test
