#include "DozudOru/agents/AgentProcess.h"
#include "bench/BenchApplication.h"
#include "testing/RunTask.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>

// Coding-agent runs: a tool printing 1 MiB (the most a run keeps) through
// the agent runner against QProcess reading `cat` of the same bytes; and the
// time from a run's time-out to the death of its whole process group (a
// tool with a helper of its own, and one that ignores the polite signal),
// against starting and ending a process that does nothing.
namespace agent_run_bench {

constexpr qsizetype mib = 1024 * 1024;

struct Fixture {
    QTemporaryDir folder;
    QString bytes;
    QString sleeper;
    QString stubborn;

    Fixture()
    {
        bytes = folder.filePath(QStringLiteral("output.txt"));
        QFile file(bytes);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(mib, 'a'));
        sleeper = script(QStringLiteral("sleeper"), "sleep 30 & sleep 30\n");
        stubborn = script(QStringLiteral("stubborn"), "trap '' TERM; sleep 30 & sleep 30\n");
    }

    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("#!/bin/sh\n" + body);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
};

Fixture& fixture()
{
    static Fixture& made = *new Fixture;
    return made;
}

MacAgentClient::Request request(const QString& executable, QStringList arguments, double timeout)
{
    return MacAgentClient::Request{executable, std::move(arguments), std::nullopt, timeout, std::nullopt, {}};
}

void AgentRunOneMebibyte(benchmark::State& state)
{
    benchApplication();
    const MacAgentClient::Request cat = request(QStringLiteral("/bin/cat"), {fixture().bytes}, 60);
    for (auto _ : state) {
        const MacAgentClient::Output output = runTask(AgentProcess::run(cat));
        if (output.text.size() != mib)
            state.SkipWithError("the output did not come back whole");
    }
    state.SetBytesProcessed(state.iterations() * mib);
}
BENCHMARK(AgentRunOneMebibyte)->Unit(benchmark::kMillisecond);

void QProcessCatOneMebibyteBaseline(benchmark::State& state)
{
    benchApplication();
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("/bin/cat"), {fixture().bytes});
        process.waitForFinished(-1);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        if (text.size() != mib)
            state.SkipWithError("the output did not come back whole");
    }
    state.SetBytesProcessed(state.iterations() * mib);
}
BENCHMARK(QProcessCatOneMebibyteBaseline)->Unit(benchmark::kMillisecond);

// From the time-out to the run's end, which comes only once the child is
// reaped and its group has been killed.
void timeOutToGroupDeath(benchmark::State& state, const QString& tool)
{
    benchApplication();
    constexpr double timeout = 0.05;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        try {
            runTask(AgentProcess::run(request(tool, {}, timeout)));
            state.SkipWithError("the run did not time out");
        } catch (const MacAgentClient::Failure&) {
        }
        state.SetIterationTime(std::max(0.0, double(clock.nsecsElapsed()) / 1e9 - timeout));
    }
}

void TimeOutToGroupDeath(benchmark::State& state)
{
    timeOutToGroupDeath(state, fixture().sleeper);
}
BENCHMARK(TimeOutToGroupDeath)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void TimeOutToGroupDeathIgnoringTerm(benchmark::State& state)
{
    timeOutToGroupDeath(state, fixture().stubborn);
}
BENCHMARK(TimeOutToGroupDeathIgnoringTerm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ProcessStartAndEndBaseline(benchmark::State& state)
{
    benchApplication();
    for (auto _ : state)
        runTask(AgentProcess::run(request(QStringLiteral("/bin/true"), {}, 60)));
}
BENCHMARK(ProcessStartAndEndBaseline)->Unit(benchmark::kMillisecond);

}  // namespace agent_run_bench
