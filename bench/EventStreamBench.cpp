#include "api/client/EventReader.h"

#include <benchmark/benchmark.h>

// Reading one long event line as the network may hand it over, one byte per
// chunk, against reading the same stream in one chunk (the baseline): each
// byte should be looked at once either way.
namespace event_stream_bench {

QByteArray stream(qsizetype lineLength)
{
    return "data: " + QByteArray(lineLength, 'a') + "\n\n";
}

void EventStreamOneChunk(benchmark::State& state)
{
    const QByteArray bytes = stream(state.range(0));
    for (auto _ : state) {
        ZazorClient::EventReader reader;
        benchmark::DoNotOptimize(reader.feed(bytes).size());
    }
    state.SetComplexityN(state.range(0));
}

void EventStreamByteByByte(benchmark::State& state)
{
    const QByteArray bytes = stream(state.range(0));
    for (auto _ : state) {
        ZazorClient::EventReader reader;
        qsizetype events = 0;
        for (const char byte : bytes)
            events += reader.feed(QByteArray(1, byte)).size();
        benchmark::DoNotOptimize(events);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(EventStreamOneChunk)->RangeMultiplier(2)->Range(16384, 131072)->Complexity();
BENCHMARK(EventStreamByteByByte)->RangeMultiplier(2)->Range(16384, 131072)->Complexity();

} // namespace event_stream_bench
