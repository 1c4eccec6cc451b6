#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <benchmark/benchmark.h>

// A baseline for the decoding benchmarks: parsing a typical item answer.
static void ParseItemJson(benchmark::State& state)
{
    const QByteArray body = R"({"id":"65a1b2c3d4e5f60718293a4b","title":"Buy milk","kind":"task","done":false,
        "spaceId":"65a1b2c3d4e5f60718293a4c","createdAt":"2026-01-15T09:00:00.000Z"})";
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body).object().size());
}
BENCHMARK(ParseItemJson);
