#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/models/ModelFileDownload.h"
#include "bench/BenchApplication.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/FakeModelHub.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFutureWatcher>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <memory>

// Model files: verifying a 2 GiB file against sha256sum on the same file,
// and downloading 1 GiB from the loopback fake hub, fresh and resumed at
// half, against reading the same answer and throwing it away. The files are
// generated in a temporary folder removed at the end.
namespace model_files_bench {

constexpr qint64 mib = 1024 * 1024;

// A temporary folder with one generated file of `bytes`, kept for the run.
struct GeneratedFile {
    QTemporaryDir folder;
    QString path;

    explicit GeneratedFile(qint64 bytes)
    {
        path = folder.filePath(QStringLiteral("model.gguf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray block(8 * mib, Qt::Uninitialized);
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char((i * 2654435761u) >> 13);
        for (qint64 written = 0; written < bytes; written += block.size())
            file.write(block.constData(), std::min<qint64>(block.size(), bytes - written));
    }
};

// Made at first use, removed with the other statics at the end.
GeneratedFile& twoGiB()
{
    static GeneratedFile file(2048 * mib);
    return file;
}

GeneratedFile& oneGiB()
{
    static GeneratedFile file(1024 * mib);
    return file;
}

// The resident set of this process, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

void VerifyModelFileSha256sum(benchmark::State& state)
{
    const QString path = twoGiB().path;
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("sha256sum"), {path});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
    state.SetBytesProcessed(state.iterations() * 2048 * mib);
}
BENCHMARK(VerifyModelFileSha256sum)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The proof as the downloads run it: off the main thread, whose event loop
// keeps turning (the longest gap between its 10 ms ticks is reported).
void VerifyModelFile(benchmark::State& state)
{
    benchApplication();
    const QString path = twoGiB().path;
    double longestGapMs = 0;
    for (auto _ : state) {
        QFutureWatcher<QString> watcher;
        watcher.setFuture(QtConcurrent::run([path] { return DeviceModels::sha256(path); }));
        QElapsedTimer tick;
        tick.start();
        while (!watcher.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            longestGapMs = std::max(longestGapMs, double(tick.nsecsElapsed()) / 1e6);
            tick.restart();
        }
        benchmark::DoNotOptimize(watcher.result());
    }
    state.counters["ui_gap_ms"] = longestGapMs;
    state.SetBytesProcessed(state.iterations() * 2048 * mib);
}
BENCHMARK(VerifyModelFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Baseline: the same answer read from the fake hub and thrown away.
void DownloadDiscarded(benchmark::State& state)
{
    benchApplication();
    FakeModelHub hub;
    const QUrl url = hub.addFile(QStringLiteral("model.gguf"), oneGiB().path);
    QtHttpTransport network;
    for (auto _ : state) {
        HttpRequest request;
        request.url = url;
        request.readBufferSize = 4 * mib;
        HttpExchange* exchange = network.start(std::move(request));
        exchange->events.data = [exchange] { exchange->readAll(); };
        while (!exchange->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        exchange->events = {};
        exchange->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * mib);
}
BENCHMARK(DownloadDiscarded)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A whole download into the models folder, proof included; with range(0)
// 1, the first half is already there and only the tail is asked for.
void DownloadModelFile(benchmark::State& state)
{
    benchApplication();
    const bool resumed = state.range(0) == 1;
    FakeModelHub hub;
    AiConfig::DeviceModel model;
    model.id = QStringLiteral("bench");
    model.url = hub.addFile(QStringLiteral("model.gguf"), oneGiB().path);
    model.sizeBytes = 1024 * mib;
    model.sha256 = DeviceModels::sha256(oneGiB().path);
    QtHttpTransport network;
    qint64 peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        if (resumed) {
            QFile source(oneGiB().path);
            QFile part(DeviceModels::partFile(model, folder.path()));
            source.open(QIODevice::ReadOnly);
            part.open(QIODevice::WriteOnly);
            for (qint64 copied = 0; copied < 512 * mib; copied += 8 * mib)
                part.write(source.read(8 * mib));
        }
        const qint64 before = residentBytes();
        state.ResumeTiming();
        ModelFileDownload download(network, model, folder.path(), {});
        bool done = false;
        bool failed = false;
        QObject::connect(&download, &ModelFileDownload::finished, [&](std::optional<DeviceModels::Failure> failure) {
            done = true;
            failed = failure.has_value();
        });
        QObject::connect(&download, &ModelFileDownload::progressed,
                         [&] { peakGrowth = std::max(peakGrowth, residentBytes() - before); });
        download.start();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (failed)
            state.SkipWithError("the download failed");
    }
    state.counters["rss_growth_mib"] = double(peakGrowth) / double(mib);
    state.counters["tail_asked_from_mib"] =
        hub.ranges().isEmpty() || hub.ranges().last().isEmpty()
            ? 0.0
            : double(hub.ranges().last().mid(6).chopped(1).toLongLong()) / double(mib);
    state.SetBytesProcessed(state.iterations() * (resumed ? 512 : 1024) * mib);
}
BENCHMARK(DownloadModelFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace model_files_bench
