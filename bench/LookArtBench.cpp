#include "ZazorWorld/look/LookArtCache.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

// The drawn look of a list row's banner (a 2× screen, 360 × 112 points):
// taken from the art cache after the first drawing, against the fresh
// rendering it stands for (the baseline, measured in the same run).
namespace {

constexpr QSize banner(720, 224);

void LookArt_FreshRender(benchmark::State& state)
{
    int preset = 0;
    for (auto _ : state) {
        const QImage image = LookArtCache::render(LookPreset(preset++ % 9), LookSlot::banner, banner, 2);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void LookArt_CacheHit(benchmark::State& state)
{
    LookArtCache cache;
    for (int preset = 0; preset < 9; ++preset)
        cache.image(LookPreset(preset), LookSlot::banner, banner, 2);
    int preset = 0;
    for (auto _ : state) {
        const QImage image = cache.image(LookPreset(preset++ % 9), LookSlot::banner, banner, 2);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["held_MiB"] = double(cache.heldBytes()) / (1024 * 1024);
}

BENCHMARK(LookArt_FreshRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(LookArt_CacheHit)->Unit(benchmark::kMicrosecond);

}  // namespace
