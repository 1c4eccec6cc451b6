#include "bench/BenchApplication.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "speech-engine/WhisperModule.h"
#include "speech-engine/WhisperSpeechRecognizer.h"
#include "testing/RunTask.h"
#include "testing/SpeechSamples.h"
#include "testing/WhisperTestModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

// Speech recognised on this computer: a 10-second take through the
// recogniser (the module, its worker, the whole whisper.cpp pipeline) on
// the generated test model, beside whisper.cpp's own full transcription of
// the same file with the same settings and threads (whisper-full-bench),
// run after run in turn so that both meet the same load: the final text of a
// take, and the draft of a running one (one decoding, no fallback, on both
// sides). speed_x is
// whisper.cpp's time over ours (the goal is at least 0.9); real_time_x is
// seconds of audio per second of work. whisper.cpp's own bench (one encoder
// window, single decoder steps) is printed beside them for reference: a
// take of random-weight noise costs far more than one window and a few
// steps, since every temperature of the fallback decodes to the longest
// text (windows, decode_steps and batch_steps count what the take took).
namespace speech_recognition_bench {

constexpr int takeSeconds = 10;
constexpr int runs = 5;

// The module's own choice of threads.
int threads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

QByteArray take()
{
    return *SpeechWAV::encode(SpeechSamples::voiceLike(takeSeconds), SpeechWAV::maxSeconds);
}

// The take as a file for whisper.cpp's programs.
const QString& takeFile()
{
    static const std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    static const QString file = [] {
        const QString path = folder->filePath(QStringLiteral("take.wav"));
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(take());
        return path;
    }();
    return file;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs of one line of whisper.cpp's timings ("encode time"), or its
// milliseconds per run.
double timing(const QString& timings, const QString& line, bool perRun)
{
    const QRegularExpression pattern(line +
                                     QStringLiteral(R"(\s*=\s*[0-9.]+ ms /\s*([0-9]+) runs \(\s*([0-9.]+) ms per run\))"));
    const QRegularExpressionMatch match = pattern.match(timings);
    return match.hasMatch() ? match.captured(perRun ? 2 : 1).toDouble() : -1;
}

#ifdef ZAZOR_WHISPER_FULL_BENCH
struct Whole {
    double ms = -1;
    QString timings;
};

// One run of whisper.cpp's full transcription of the take, after a warm-up;
// a draft's without the fallback.
Whole wholeTranscription(const QString& model, bool draft)
{
    QStringList arguments{QStringLiteral("-m"), model, QStringLiteral("-f"), takeFile(), QStringLiteral("-t"),
                          QString::number(threads()), QStringLiteral("-l"), QStringLiteral("ru"), QStringLiteral("-n"),
                          QStringLiteral("1")};
    if (draft)
        arguments.append(QStringLiteral("--no-fallback"));
    QProcess run;
    run.start(QStringLiteral(ZAZOR_WHISPER_FULL_BENCH), arguments);
    if (!run.waitForFinished(600000) || run.exitCode() != 0)
        return {};
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(R"(whisper_full ([0-9.]+) ms)")).match(QString::fromLatin1(run.readAllStandardOutput()));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble(), QString::fromLocal8Bit(run.readAllStandardError())};
}
#endif

QCoro::Task<QString> recognize(WhisperSpeechRecognizer& recognizer, const QByteArray& wav, bool draft)
{
    return draft ? recognizer.recognizeDraft(wav, QStringLiteral("ru_RU")) : recognizer.recognize(wav, QStringLiteral("ru_RU"));
}

// The final text of a take (`draft` false), or the draft of a running one.
void ourRecognizer(benchmark::State& state, bool draft)
{
    benchApplication();
    const std::optional<QString> file = WhisperTestModel::path();
    if (!file || !WhisperModule::engine()) {
        state.SkipWithError("no speech module or test model");
        return;
    }
    WhisperSpeechRecognizer recognizer([file] { return file; });
    const QByteArray wav = take();
    // The first take loads the model, as whisper.cpp's program does before
    // it measures.
    runTask(recognize(recognizer, wav, draft));
    std::vector<double> ours;
    std::vector<double> theirs;
    QString timings;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            runTask(recognize(recognizer, wav, draft));
            ours.push_back(timer.nsecsElapsed() / 1e6);
#ifdef ZAZOR_WHISPER_FULL_BENCH
            const Whole whole = wholeTranscription(*file, draft);
            if (whole.ms < 0) {
                state.SkipWithError("whisper-full-bench failed");
                return;
            }
            theirs.push_back(whole.ms);
            timings = whole.timings;
#endif
        }
    }
    const double ourMs = median(ours);
    state.counters["ours_ms"] = ourMs;
    state.counters["real_time_x"] = takeSeconds * 1000.0 / ourMs;
    state.counters["threads"] = threads();
    if (!theirs.empty()) {
        const double theirMs = median(theirs);
        state.counters["whisper_full_ms"] = theirMs;
        state.counters["speed_x"] = theirMs / ourMs;
        state.counters["windows"] = timing(timings, QStringLiteral("encode time"), false);
        state.counters["decode_steps"] = timing(timings, QStringLiteral("decode time"), false);
        state.counters["batch_steps"] = timing(timings, QStringLiteral("batchd time"), false);
    }
}
BENCHMARK_CAPTURE(ourRecognizer, final, false)
    ->Name("Speech/recognize10s")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(ourRecognizer, draft, true)
    ->Name("Speech/draft10s")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

#ifdef ZAZOR_WHISPER_BENCH
void whisperBench(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = WhisperTestModel::path();
    if (!file) {
        state.SkipWithError("no test model");
        return;
    }
    QString timings;
    for (auto _ : state) {
        QProcess bench;
        bench.start(QStringLiteral(ZAZOR_WHISPER_BENCH),
                    {QStringLiteral("-m"), *file, QStringLiteral("-t"), QString::number(threads()), QStringLiteral("-w"),
                     QStringLiteral("0")});
        if (!bench.waitForFinished(600000) || bench.exitCode() != 0) {
            state.SkipWithError("whisper.cpp's bench failed");
            return;
        }
        timings = QString::fromLocal8Bit(bench.readAllStandardError());
    }
    const double encode = timing(timings, QStringLiteral("encode time"), true);
    const double decode = timing(timings, QStringLiteral("decode time"), true);
    if (encode < 0 || decode < 0) {
        state.SkipWithError("whisper.cpp's bench printed no timings");
        return;
    }
    state.counters["encode_ms"] = encode;
    state.counters["decode_ms_per_step"] = decode;
    state.counters["threads"] = threads();
}
BENCHMARK(whisperBench)->Name("Speech/whisper-bench")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif

}  // namespace speech_recognition_bench
