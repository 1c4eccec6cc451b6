#include "bench/BenchApplication.h"
#include "llama-engine/LlamaEngine.h"
#include "llama-engine/LlamaPrompt.h"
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
// (its text-generation test, "-p 0 -n 128"), from an empty context and from
// one that already holds as many tokens as the engine's chat prompt
// ("-d"), which every generation of the engine attends to. All figures are
// tokens per second; the goal is at least 0.9 of llama-bench.
namespace llama_engine_bench {

constexpr int generated = 128;

const QList<LocalMessage>& chat()
{
    static const QList<LocalMessage> asked{{QStringLiteral("user"), QStringLiteral("Hi")}};
    return asked;
}

// The assistant's own shape: a long instruction before a short question.
const QList<LocalMessage>& instructedChat()
{
    static const QList<LocalMessage> asked{
        {QStringLiteral("system"),
         QStringLiteral("You plan the household's week. Keep answers short and name the island. ").repeated(12)},
        {QStringLiteral("user"), QStringLiteral("Hi")}};
    return asked;
}

#ifdef ZAZOR_LLAMA_BENCH
// state.range(0): 1 asks after a long instruction, which the engine keeps
// between completions.
void ourEngine(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = LlamaTestModel::path();
    if (!file) {
        state.SkipWithError("the test model cannot be written");
        return;
    }
    const std::shared_ptr<LlamaEngine> engine = runTask(LlamaEngine::load(*file, LlamaEngine::defaultContextSize));
    const QList<LocalMessage>& asked = state.range(0) ? instructedChat() : chat();
    // Warm up once, as llama-bench does.
    runTask(engine->complete(asked, std::nullopt, 8));
    qint64 tokens = 0;
    for (auto _ : state) {
        runTask(engine->complete(asked, std::nullopt, generated));
        tokens += generated;
    }
    state.counters["tokens_per_second"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
    state.counters["threads"] = LlamaEngine::threadCount();
    state.counters["prompt_tokens"] =
        double(LlamaPrompt::tokenize(engine->vocabulary(), LlamaPrompt::render(engine->chatTemplate(), asked)).size());
}
BENCHMARK(ourEngine)
    ->Name("LlamaEngine/generate128")
    ->ArgName("long_instruction")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The baseline: llama-bench's average, reported beside its wall time, at a
// depth of state.range(0) tokens (-1: the engine's chat prompt, -2: the
// prompt with the long instruction).
void llamaBench(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = LlamaTestModel::path();
    if (!file) {
        state.SkipWithError("the test model cannot be written");
        return;
    }
    int depth = int(state.range(0));
    if (depth < 0) {
        const std::shared_ptr<LlamaEngine> engine =
            runTask(LlamaEngine::load(*file, LlamaEngine::defaultContextSize));
        depth = int(
            LlamaPrompt::tokenize(engine->vocabulary(), LlamaPrompt::render(engine->chatTemplate(), depth == -1 ? chat() : instructedChat())).size());
    }
    double perSecond = 0;
    for (auto _ : state) {
        QProcess bench;
        bench.start(QStringLiteral(ZAZOR_LLAMA_BENCH),
                    {QStringLiteral("-m"), *file, QStringLiteral("-p"), QStringLiteral("0"), QStringLiteral("-n"),
                     QString::number(generated), QStringLiteral("-d"), QString::number(depth), QStringLiteral("-t"),
                     QString::number(LlamaEngine::threadCount()), QStringLiteral("-o"), QStringLiteral("json")});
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
    state.counters["depth"] = depth;
}
BENCHMARK(llamaBench)
    ->Name("LlamaEngine/llama-bench_tg128")
    ->ArgName("depth")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(llamaBench)
    ->Name("LlamaEngine/llama-bench_tg128_at_prompt_depth")
    ->ArgName("prompt")
    ->Arg(-1)
    ->Arg(-2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
#endif

}  // namespace llama_engine_bench
