/*
 * Runs small shell scripts as child processes through AgentProcess::run and checks what comes
 * back: output, exit status, or a Failure with its kind. The scripts work in the fixture's
 * temporary folder and leave marker files and process ids there, which the tests read to learn
 * whether a process was started, signalled or ended. The look-up of a process id goes through
 * /proc, so it needs a system that has it.
 */
#include "DozudOru/agents/AgentProcess.h"
#include "DozudOru/tests/agents/FakeTool.h"

#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace agent_process_test {

using Failure = MacAgentClient::Failure;
using Request = MacAgentClient::Request;

// A process counts as gone once it has ended: absent, or a zombie that
// nobody has reaped yet.
bool gone(const QByteArray& pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The state letter follows the command name, which stands in parentheses and may itself
    // contain spaces or a closing parenthesis. Searching from the end handles that: in "12 (a) b)
    // Z 1" the last one is found, and two places on stands Z.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

class AgentProcessTest : public ::testing::Test {
protected:
    TempDir folder;

    Request request(const QByteArray& script, double timeout = 10)
    {
        return Request{fakeTool(folder, QStringLiteral("tool"), script), {}, std::nullopt, timeout, folder.path(), {}};
    }

    // Only a Failure is caught; another exception fails the test by itself. The kind returned
    // after a run that did not fail is a filler that no test here expects.
    Failure::Kind failureOf(Request request)
    {
        try {
            runTask(AgentProcess::run(std::move(request)));
        } catch (const Failure& failure) {
            return failure.kind();
        }
        ADD_FAILURE() << "the run did not fail";
        return Failure::Kind::busy;
    }
};

TEST_F(AgentProcessTest, InputGoesInAndOutputStatusAndBoundedDiagnosticComeBack)
{
    // The script sends 10000 letters to the error stream, of which 8192 are kept. Exit status 3
    // comes back as part of the output and is not thrown as a failure.
    Request echo = request("cat; printf '%10000s' '' | tr ' ' e >&2; exit 3\n");
    echo.input = QStringLiteral("привет\n");
    const MacAgentClient::Output output = runTask(AgentProcess::run(echo));
    EXPECT_EQ(output.text, QStringLiteral("привет\n"));
    EXPECT_EQ(output.status, 3);
    EXPECT_EQ(output.diagnostic.size(), 8192);

    // Without input the child reads the end at once.
    EXPECT_EQ(runTask(AgentProcess::run(request("cat; echo end\n"))).text, QStringLiteral("end\n"));
}

TEST_F(AgentProcessTest, TheChildGetsAReducedEnvironmentAndItsWorkingFolder)
{
    qputenv("ZAZOR_TEST_PROVIDER_KEY", "secret");
    qputenv("LANG", "C.UTF-8");
    // With cwd unset, the folder given after -C is the one the child must start in. LANG reaches
    // the child while the key does not, and NO_COLOR is 1 without anyone asking for it.
    Request printing = request("echo \"key=$ZAZOR_TEST_PROVIDER_KEY lang=$LANG color=$NO_COLOR\"; pwd\n");
    printing.cwd.reset();
    const QString sub = folder.filePath(QStringLiteral("work/.keep"));
    folder.writeFile(QStringLiteral("work/.keep"), {});
    printing.arguments = {QStringLiteral("-C"), QFileInfo(sub).absolutePath()};
    EXPECT_EQ(runTask(AgentProcess::run(printing)).text,
              QStringLiteral("key= lang=C.UTF-8 color=1\n") + QDir(QFileInfo(sub).absolutePath()).canonicalPath()
                  + QLatin1Char('\n'));

    // The request's own entries win, NO_COLOR included.
    printing.environment = {{QStringLiteral("ZAZOR_TEST_PROVIDER_KEY"), QStringLiteral("given")},
                            {QStringLiteral("NO_COLOR"), QStringLiteral("0")}};
    EXPECT_TRUE(runTask(AgentProcess::run(printing)).text.startsWith(QStringLiteral("key=given lang=C.UTF-8 color=0")));
    qunsetenv("ZAZOR_TEST_PROVIDER_KEY");
}

TEST_F(AgentProcessTest, ATimeOutEndsTheWholeGroup)
{
    // The tool starts a helper of its own and sleeps past its time-out.
    Request sleeper = request("sleep 30 & echo $! > helper.pid; sleep 30\n", 0.3);
    QElapsedTimer clock;
    clock.start();
    // The helper would sleep for 30 seconds, so its early end shows that the stop reached the
    // whole group and not just the tool.
    EXPECT_EQ(failureOf(sleeper), Failure::Kind::timedOut);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(waitFor([&] { return gone(folder.readFile(QStringLiteral("helper.pid"))); }));

    // One that ignores the polite signal is killed a moment later.
    clock.restart();
    EXPECT_EQ(failureOf(request("trap '' TERM; echo $$ > tool.pid; sleep 30\n", 0.2)), Failure::Kind::timedOut);
    // The lower bound proves that the tool was given its delay before being killed. Its process is
    // checked without waiting, as it must have ended by the time the run reports.
    EXPECT_GE(clock.elapsed(), AgentProcess::killDelayMs);
    EXPECT_TRUE(gone(folder.readFile(QStringLiteral("tool.pid"))));
}

TEST_F(AgentProcessTest, OutputIsBoundedAtOneMebibyte)
{
    // The limit is inclusive: 1048576 bytes pass and one more fails. The letter a takes one byte,
    // so the size of the text equals the number of bytes.
    const QByteArray exactly = "head -c 1048576 /dev/zero | tr '\\0' a\n";
    EXPECT_EQ(runTask(AgentProcess::run(request(exactly))).text.size(), 1048576);
    EXPECT_EQ(failureOf(request("head -c 1048577 /dev/zero | tr '\\0' a\n")), Failure::Kind::invalidResponse);
    // A tool that goes on printing is stopped, not waited for.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(failureOf(request("exec cat /dev/zero\n")), Failure::Kind::invalidResponse);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(AgentProcessTest, AToolThatClosesItsInputEarlyFailsTheRun)
{
    // The tool closes its input but lives on for a second. Four mebibytes are far more than a pipe
    // holds by default, so the writing is still going on when nobody is left to read.
    Request closing = request("exec 0<&-; sleep 1\n");
    closing.input = QString(4 * 1024 * 1024, QLatin1Char('x'));
    EXPECT_EQ(failureOf(closing), Failure::Kind::agentFailed);
}

TEST_F(AgentProcessTest, AGrandchildHoldingThePipeDoesNotHoldTheRun)
{
    // The helper inherits the output pipe, so waiting for the pipe to close would take 30 seconds.
    // The run ends with the tool instead, late never shows up in the text, and the helper is ended
    // too.
    Request leaving = request("(sleep 30; echo late) & echo $! > helper.pid; echo done\n", 20);
    QElapsedTimer clock;
    clock.start();
    const MacAgentClient::Output output = runTask(AgentProcess::run(leaving));
    EXPECT_EQ(output.text, QStringLiteral("done\n"));
    EXPECT_EQ(output.status, 0);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(waitFor([&] { return gone(folder.readFile(QStringLiteral("helper.pid"))); }));
}

TEST_F(AgentProcessTest, NothingStartsWhenStoppedFirstOrNotStartable)
{
    Request marking = request("touch started\n");
    // The callback gets the process before the tool is started, so a stop from there leaves
    // nothing to run; the missing marker file proves it.
    EXPECT_THROW(runTask(AgentProcess::run(marking, [](AgentProcess* process) { process->stop(Failure::Kind::cancelled); })),
                 Failure);
    EXPECT_FALSE(folder.exists(QStringLiteral("started")));

    Request missing = marking;
    missing.executable = folder.filePath(QStringLiteral("no-such-tool"));
    EXPECT_EQ(failureOf(missing), Failure::Kind::agentFailed);
    Request nowhere = marking;
    nowhere.cwd = folder.filePath(QStringLiteral("no-such-folder"));
    EXPECT_EQ(failureOf(nowhere), Failure::Kind::agentFailed);
}

TEST_F(AgentProcessTest, ATimeOutThenACancellationReportsTheTimeOut)
{
    // The tool outlives the polite stop, and marks that it was asked to go.
    Request sleeper = request("trap 'touch termed' TERM; while :; do sleep 1; done\n", 0.1);
    // A QPointer turns null if the process object is deleted, so the checks below never use one
    // that is gone.
    QPointer<AgentProcess> running;
    bool failed = false;
    auto body = [&]() -> QCoro::Task<> {
        try {
            co_await AgentProcess::run(sleeper, [&](AgentProcess* process) { running = process; });
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), Failure::Kind::timedOut);
            failed = true;
        }
    };
    // Started without being waited for, because the test has to act while the run is in progress.
    // The coroutine refers to body and to the variables above, so these must live until it has
    // finished.
    auto task = body();
    ASSERT_TRUE(waitFor([&] { return running && running->group().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return folder.exists(QStringLiteral("termed")); })) << "the time-out stops the tool";
    // The time-out has already taken effect, so this second reason must not replace the first.
    if (running)
        running->stop(Failure::Kind::cancelled);
    EXPECT_TRUE(waitFor([&] { return failed; }));
}

}  // namespace agent_process_test
