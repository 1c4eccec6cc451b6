#include "BenchApplication.h"
#include "DozudOru/world/PixelFrameRenderer.h"
#include "DozudOru/world/PixelWorldFraming.h"
#include "DozudOru/world/PixelWorldView.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <limits>
#include <sys/resource.h>

// A frame of the world view in a 1920 × 1080 window, as the view makes it:
// the renderer draws the scene on its own thread at scene resolution and the
// view scales it up without smoothing. Its baseline is a plain fill and blit
// of an image of the full size. Idle: the processor time a shown world takes
// once nothing moves, against an empty shown widget.
namespace {

constexpr QSize window(1920, 1080);

PixelWorldEngine::State world(bool still)
{
    PixelWorldEngine::State state;
    const char* kinds[] = {"personal", "work", "family", "health"};
    for (int i = 0; i < 4; ++i)
        state.islands.append(IslandResolve::resolve(QStringLiteral("bench-%1").arg(i), QString::fromLatin1(kinds[i]),
                                                    std::nullopt));
    state.current = 1;
    state.marks = {{QStringLiteral("house"), {3, true}}};
    state.ages = {0, 3, 9, 40};
    state.still = still;
    return state;
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs the event loop for a while and reports the processor time it took.
void measureIdle(benchmark::State& state, QWidget& shown)
{
    shown.resize(window);
    shown.show();
    // The first frames are drawn before the measure starts: it is the calm
    // that is measured.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    for (auto _ : state) {
        // A blocking loop: it sleeps between events, as the program does.
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        const double before = cpuMs();
        QElapsedTimer wall;
        wall.start();
        loop.exec();
        state.counters["cpu_ms_per_s"] = (cpuMs() - before) / (double(wall.elapsed()) / 1000);
    }
    shown.hide();
}

}  // namespace

static void WorldViewFrameBaselineFillAndBlit(benchmark::State& state)
{
    QImage frame(window, QImage::Format_RGBA8888_Premultiplied);
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(QColor(20, 28, 72));
        QPainter painter(&target);
        painter.drawImage(0, 0, frame);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorldViewFrameBaselineFillAndBlit)->Unit(benchmark::kMillisecond)->UseRealTime();

static void WorldViewFrameRenderAndShow(benchmark::State& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas) {
        state.SkipWithError("the world atlas did not load");
        return;
    }
    PixelFrameRenderer renderer(atlas);
    PixelWorldFraming::Input input;
    input.width = window.width();
    input.height = window.height();
    const PixelWorldFraming::Frame size = PixelWorldFraming::frame(input);
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    for (auto _ : state) {
        t += 50;
        PixelFrameRenderer::Request request;
        request.state = world(false);
        request.t = t;
        request.dt = 50;
        request.width = size.width;
        request.height = size.height;
        const QImage frame = renderer.render(std::move(request)).result();
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(QPoint(), window), frame);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorldViewFrameRenderAndShow)->Unit(benchmark::kMillisecond)->UseRealTime();

static void WorldViewIdleBaselineEmptyWidget(benchmark::State& state)
{
    benchApplication();
    QWidget empty;
    measureIdle(state, empty);
}
BENCHMARK(WorldViewIdleBaselineEmptyWidget)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

static QList<Space> worldIdleSpaces()
{
    QList<Space> spaces;
    for (int i = 0; i < 4; ++i) {
        Space space;
        space.id = QStringLiteral("bench-%1").arg(i);
        space.kind = QStringLiteral("personal");
        space.name = space.id;
        spaces.append(space);
    }
    return spaces;
}

static void WorldViewIdleCalm(benchmark::State& state)
{
    benchApplication();
    const bool animations = Animations::enabled();
    Animations::setEnabled(false);
    PixelWorldView view;
    view.setSpaces(worldIdleSpaces());
    measureIdle(state, view);
    Animations::setEnabled(animations);
}
BENCHMARK(WorldViewIdleCalm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The animated world while it moves: 20 frames a second for as long as the
// window is active.
static void WorldViewIdleMoving(benchmark::State& state)
{
    benchApplication();
    const bool animations = Animations::enabled();
    Animations::setEnabled(true);
    PixelWorldView view;
    view.setSpaces(worldIdleSpaces());
    measureIdle(state, view);
    Animations::setEnabled(animations);
}
BENCHMARK(WorldViewIdleMoving)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
