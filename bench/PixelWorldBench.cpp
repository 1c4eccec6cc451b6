#include "DozudOru/world/PixelWorldView.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "ZazorWorld/island/IslandComposer.h"

#include <QtGui/QImage>

#include "bench/BenchApplication.h"

#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// One frame of the pixel world at the size a 2:1 view asks (352 × 176, about
// what a window shows at 60 frames a second; the engine keeps a frame under
// 8 ms), against its baseline: a plain fill of an image of the same size.
// Composing an island is measured against copying the picture the engine
// keeps of it.
namespace {

PixelWorldEngine::State nightState()
{
    PixelWorldEngine::State state;
    state.islands = {{"birch", "izba", "garden", "swing", 11, {}},
                     {"meadow", "cottage", "garden", "pets", 4, {{"pier", "pierboat"}}},
                     {"sakura", "temple", "sakuratree", "torii", 7, {}}};
    state.current = 1;
    state.sky = PixelScene::Sky::night;
    state.season = QStringLiteral("newyear");
    state.lantern = true;
    state.marks = {{"house", {2, true}}};
    state.ages = {40, 0, 9};
    state.beacons = {std::nullopt, 3, std::nullopt};
    return state;
}

}  // namespace

static void WorldFrameBaselineImageFill(benchmark::State& state)
{
    QImage image(352, 176, QImage::Format_RGBA8888);
    for (auto _ : state) {
        image.fill(QColor(20, 28, 72));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(WorldFrameBaselineImageFill)->Unit(benchmark::kMicrosecond);

static void WorldFrameRender(benchmark::State& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas) {
        state.SkipWithError("the world atlas did not load");
        return;
    }
    PixelWorldEngine engine(*atlas);
    engine.resize(352, 176, 0, false);
    const PixelWorldEngine::State world = nightState();
    double t = 0;
    for (auto _ : state) {
        t += 16;
        benchmark::DoNotOptimize(engine.render(world, t, 16).pixels().constData());
    }
}
BENCHMARK(WorldFrameRender)->Unit(benchmark::kMicrosecond);

static void IslandBaselineCopyCachedPicture(benchmark::State& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas) {
        state.SkipWithError("the world atlas did not load");
        return;
    }
    const QByteArray cached = IslandComposer::compose(*atlas, nightState().islands.at(1), QStringLiteral("winter"));
    for (auto _ : state) {
        QByteArray copy(cached.constData(), cached.size());
        benchmark::DoNotOptimize(copy.constData());
    }
}
BENCHMARK(IslandBaselineCopyCachedPicture)->Unit(benchmark::kMicrosecond);

static void IslandCompose(benchmark::State& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas) {
        state.SkipWithError("the world atlas did not load");
        return;
    }
    const ResolvedIsland island = nightState().islands.at(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(IslandComposer::compose(*atlas, island, QStringLiteral("winter")).constData());
}
BENCHMARK(IslandCompose)->Unit(benchmark::kMicrosecond);

// A frame of the world card on Today (450 × 130, the card's picture at a
// window's width), its island alone or the first of a family's twenty, whose
// neighbours are drawn at partial strength beside it; by day and by night.
static void WorldCardFrame(benchmark::State& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas) {
        state.SkipWithError("the world atlas did not load");
        return;
    }
    PixelWorldEngine engine(*atlas);
    engine.resize(450, 130, 0, false);
    const PixelWorldEngine::State night = nightState();
    PixelWorldEngine::State world;
    for (qint64 i = 0; i < state.range(0); ++i)
        world.islands.append(night.islands.at(i % night.islands.size()));
    world.current = state.range(1);
    world.sky = state.range(2) != 0 ? PixelScene::Sky::night : PixelScene::Sky::day;
    world.marks = night.marks;
    double t = 0;
    // Settled: the slide to the island is over.
    for (int i = 0; i < 20; ++i)
        engine.render(world, t += 50, 50);
    for (auto _ : state) {
        t += 50;
        benchmark::DoNotOptimize(engine.render(world, t, 50).pixels().constData());
    }
}
BENCHMARK(WorldCardFrame)
    ->ArgNames({"islands", "current", "night"})
    ->Args({1, 0, 0})
    ->Args({20, 0, 0})
    ->Args({20, 10, 0})
    ->Args({1, 0, 1})
    ->Args({20, 10, 1})
    ->Unit(benchmark::kMicrosecond);

// Painting a drawn frame of the world card (833 × 240 on screen, the
// picture 450 × 130 scaled up) into the window's buffer: with the card's
// rounded corners, and square; with the processor time of all threads.
static void WorldCardPaint(benchmark::State& state)
{
    benchApplication();
    PixelWorldView view;
    view.resize(833, 240);
    view.setCornerRadius(qreal(state.range(0)));
    view.renderNow();
    QImage window(view.size(), QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::white);
    // The painter may spread a fill over helper threads: the processor
    // time of them all, beside this thread's.
    const auto processorMicroseconds = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        const auto us = [](const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); };
        return us(use.ru_utime) + us(use.ru_stime);
    };
    const double before = processorMicroseconds();
    for (auto _ : state) {
        QPainter painter(&window);
        view.render(&painter, {}, {}, QWidget::DrawChildren);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["all_threads_us"] = (processorMicroseconds() - before) / double(state.iterations());
}
BENCHMARK(WorldCardPaint)->ArgName("radius")->Arg(14)->Arg(0)->Unit(benchmark::kMicrosecond);
