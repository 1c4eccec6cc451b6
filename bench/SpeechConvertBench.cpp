#include "platform/audio/SpeechAudioConverter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

// 60 seconds of 48 kHz stereo float turned into 16 kHz mono speech samples,
// beside copying the same bytes once (memcpy). real_time_x: seconds of audio
// per second of work.
namespace speech_convert_bench {

QByteArray minuteOfStereo()
{
    constexpr int rate = 48000;
    QByteArray frames(qsizetype(rate) * 60 * 2 * 4, Qt::Uninitialized);
    auto* samples = reinterpret_cast<float*>(frames.data());
    for (int i = 0; i < rate * 60; ++i) {
        samples[2 * i] = float(0.4 * std::sin(2 * M_PI * 440 * i / rate));
        samples[2 * i + 1] = float(0.3 * std::sin(2 * M_PI * 1330 * i / rate));
    }
    return frames;
}

const QByteArray& input()
{
    static const QByteArray frames = minuteOfStereo();
    return frames;
}

void ConvertMinuteMemcpy(benchmark::State& state)
{
    QByteArray copy(input().size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), input().constData(), size_t(input().size()));
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["real_time_x"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ConvertMinuteMemcpy)->Unit(benchmark::kMillisecond);

void ConvertMinuteToSpeech(benchmark::State& state)
{
    const AudioFormat format{48000, 2, AudioFormat::Sample::float32};
    // In the taps' 1,024-frame buffers, as a recording delivers them.
    constexpr qsizetype buffer = 1024 * 8;
    for (auto _ : state) {
        SpeechAudioConverter converter(format);
        qsizetype out = 0;
        for (qsizetype at = 0; at < input().size(); at += buffer)
            out += converter.push(input().mid(at, buffer)).size();
        out += converter.finish().size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["real_time_x"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ConvertMinuteToSpeech)->Unit(benchmark::kMillisecond);

}  // namespace speech_convert_bench
