#include "bench/BenchApplication.h"
#include "llama-engine/LlamaEngine.h"
#include "testing/LlamaTestModel.h"
#include "testing/RunTask.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

#include <benchmark/benchmark.h>

// Generation speed of the on-device engine on the test model, against
// llama.cpp's own llama-bench on the same file with the same thread count
// (its text-generation test, "-p 0 -n 128"). Both figures are tokens per
// second; the goal is at least 0.9 of llama-bench.
namespace llama_engine_bench {

constexpr int generated = 128;

#ifdef ZAZOR_LLAMA_BENCH
void ourEngine(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = LlamaTestModel::path();
    if (!file) {
        state.SkipWithError("the test model cannot be written");
        return;
    }
    const std::shared_ptr<LlamaEngine> engine = runTask(LlamaEngine::load(*file, LlamaEngine::defaultContextSize));
    const QList<LocalMessage> chat{{QStringLiteral("user"), QStringLiteral("Hi")}};
    // Warm up once, as llama-bench does.
    runTask(engine->complete(chat, std::nullopt, 8));
    qint64 tokens = 0;
    for (auto _ : state) {
        runTask(engine->complete(chat, std::nullopt, generated));
        tokens += generated;
    }
    state.counters["tokens_per_second"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
    state.counters["threads"] = LlamaEngine::threadCount();
}
BENCHMARK(ourEngine)->Name("LlamaEngine/generate128")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The baseline: llama-bench's average, reported beside its wall time.
void llamaBench(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = LlamaTestModel::path();
    if (!file) {
        state.SkipWithError("the test model cannot be written");
        return;
    }
    double perSecond = 0;
    for (auto _ : state) {
        QProcess bench;
        bench.start(QStringLiteral(ZAZOR_LLAMA_BENCH),
                    {QStringLiteral("-m"), *file, QStringLiteral("-p"), QStringLiteral("0"), QStringLiteral("-n"),
                     QString::number(generated), QStringLiteral("-t"), QString::number(LlamaEngine::threadCount()),
                     QStringLiteral("-o"), QStringLiteral("json")});
        if (!bench.waitForFinished(600000) || bench.exitCode() != 0) {
            state.SkipWithError("llama-bench failed");
            return;
        }
        const QJsonArray runs = QJsonDocument::fromJson(bench.readAllStandardOutput()).array();
        if (runs.isEmpty()) {
            state.SkipWithError("llama-bench printed no result");
            return;
        }
        perSecond = runs.first().toObject().value(QStringLiteral("avg_ts")).toDouble();
    }
    state.counters["tokens_per_second"] = perSecond;
    state.counters["threads"] = LlamaEngine::threadCount();
}
BENCHMARK(llamaBench)->Name("LlamaEngine/llama-bench_tg128")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif

}  // namespace llama_engine_bench
