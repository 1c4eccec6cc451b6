#include "bench/BenchApplication.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "speech-engine/WhisperModule.h"
#include "speech-engine/WhisperSpeechRecognizer.h"
#include "testing/RunTask.h"
#include "testing/SpeechSamples.h"
#include "testing/WhisperTestModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>

// Speech recognised on this computer: a 10-second take through the
// recogniser (the module, its worker, the whole whisper.cpp pipeline) on
// the generated test model, beside whisper.cpp's own bench on the same file
// with the same threads. real_time_x is seconds of audio per second of work.
// whisper.cpp's bench times one encoder window and single decoder steps, so
// its figure for the same take is one window plus as many steps as the
// take's text has tokens; the goal is at least 0.9 of that.
namespace speech_recognition_bench {

constexpr int takeSeconds = 10;

int threads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

// The tokens the model gives for the take, read once through the module.
int tokensOfTake(const QString& file)
{
    static const int tokens = [&file] {
        std::string error;
        const std::unique_ptr<WhisperModel> model = WhisperModule::engine()->load(file.toStdString(), error);
        const QByteArray pcm = SpeechSamples::voiceLike(takeSeconds);
        std::vector<float> samples(std::size_t(pcm.size() / 2));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(qFromLittleEndian<qint16>(pcm.constData() + 2 * i)) / 32768.0f;
        std::vector<WhisperModel::Segment> segments;
        const std::atomic_bool cancel = false;
        int count = 0;
        if (model && model->transcribe(samples.data(), samples.size(), "ru", threads(), cancel, segments)) {
            for (const WhisperModel::Segment& segment : segments)
                count += segment.tokens;
        }
        return count;
    }();
    return tokens;
}

void ourRecognizer(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = WhisperTestModel::path();
    if (!file || !WhisperModule::engine()) {
        state.SkipWithError("no speech module or test model");
        return;
    }
    WhisperSpeechRecognizer recognizer([file] { return file; });
    const QByteArray take = *SpeechWAV::encode(SpeechSamples::voiceLike(takeSeconds), SpeechWAV::maxSeconds);
    // The first take loads the model, as whisper.cpp's bench warms up.
    runTask(recognizer.recognize(take, QStringLiteral("ru_RU")));
    double seconds = 0;
    qint64 takes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        runTask(recognizer.recognize(take, QStringLiteral("ru_RU")));
        seconds += timer.nsecsElapsed() / 1e9;
        ++takes;
    }
    state.counters["real_time_x"] = double(takes * takeSeconds) / seconds;
    state.counters["threads"] = threads();
    state.counters["tokens"] = tokensOfTake(*file);
}
BENCHMARK(ourRecognizer)->Name("Speech/recognize10s")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

#ifdef ZAZOR_WHISPER_BENCH
// Milliseconds per run of one line of whisper.cpp's timings ("encode time").
double perRun(const QString& timings, const QString& line)
{
    const QRegularExpression pattern(line + QStringLiteral(R"(\s*=\s*[0-9.]+ ms /\s*[0-9]+ runs \(\s*([0-9.]+) ms per run\))"));
    const QRegularExpressionMatch match = pattern.match(timings);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

void whisperBench(benchmark::State& state)
{
    benchApplication();
    const std::optional<QString> file = WhisperTestModel::path();
    if (!file || !WhisperModule::engine()) {
        state.SkipWithError("no speech module or test model");
        return;
    }
    double encode = -1;
    double decode = -1;
    for (auto _ : state) {
        QProcess bench;
        bench.start(QStringLiteral(ZAZOR_WHISPER_BENCH),
                    {QStringLiteral("-m"), *file, QStringLiteral("-t"), QString::number(threads()), QStringLiteral("-w"),
                     QStringLiteral("0")});
        if (!bench.waitForFinished(600000) || bench.exitCode() != 0) {
            state.SkipWithError("whisper.cpp's bench failed");
            return;
        }
        const QString timings = QString::fromLocal8Bit(bench.readAllStandardError());
        encode = perRun(timings, QStringLiteral("encode time"));
        decode = perRun(timings, QStringLiteral("decode time"));
    }
    if (encode < 0 || decode < 0) {
        state.SkipWithError("whisper.cpp's bench printed no timings");
        return;
    }
    const int tokens = tokensOfTake(*file);
    state.counters["encode_ms"] = encode;
    state.counters["decode_ms_per_token"] = decode;
    state.counters["tokens"] = tokens;
    state.counters["real_time_x"] = takeSeconds * 1000.0 / (encode + tokens * decode);
    state.counters["threads"] = threads();
}
BENCHMARK(whisperBench)->Name("Speech/whisper-bench")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif

}  // namespace speech_recognition_bench
