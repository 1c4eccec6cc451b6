#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/WorldCard.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "bench/BenchApplication.h"
#include "bench/BenchWorld.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/VovuvadoView.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

// The processor time of a window left alone with the pixel world's figures
// on screen, as shares of one core over 10 s, measured as a user's machine
// pays it: the process's whole time (every thread's), with the window shown
// and given the focus as a click gives it; an inactive program's map and
// world stand still, so a window never made active measures nothing of
// them. The screens: the spaces map as the islands' map shows it (five
// districts of 20 residents, the city's traffic and walkers), in the drawn
// look (the pixel world off) and in the pixel look; Today's world card, a
// room with ten dwellers, and the small card mascots (36 × 40 and 20 × 20).
// The map is measured in five pairs. Offscreen, so the figure is the
// program's own work (painting), without the window system's.
namespace world_idle_bench {

constexpr int settleMs = 1500;
constexpr int measuredMs = 10000;

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The share of a core the process spends over the measured time, once
// `window` has settled on screen with the focus.
double corePercent(QWidget& window)
{
    window.show();
    window.activateWindow();
    // A platform that never activates a window (no window manager) still
    // measures the idle window, only without the focus.
    if (!QTest::qWaitForWindowActive(&window, settleMs))
        qWarning("the window did not become active; measured without the focus");
    runFor(settleMs);
    const double first = cpuMilliseconds();
    runFor(measuredMs);
    const double spent = cpuMilliseconds() - first;
    window.hide();
    QCoreApplication::processEvents();
    return spent / (measuredMs / 100.0);
}

// Restores the animation switch and the pixel look.
struct Motion {
    Motion() : animations(Animations::enabled()), pixel(PixelWorldSetting::enabled())
    {
        Animations::setEnabled(true);
    }
    ~Motion()
    {
        Animations::setEnabled(animations);
        PixelWorldSetting::setEnabled(pixel);
    }
    bool animations;
    bool pixel;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// `pixel` on, then off, in pairs of one run; the counters are shares of a
// core, the medians of the pairs (a busy scene's own cost, the map's
// traffic, wavers by more than its figures cost from one run to the next).
void measureLooks(benchmark::State& state, QWidget& window, int pairs = 1)
{
    for (auto _ : state) {
        QList<double> pixels;
        QList<double> drawns;
        QList<double> figures;
        for (int pair = 0; pair < pairs; ++pair) {
            PixelWorldSetting::setEnabled(true);
            pixels.append(corePercent(window));
            PixelWorldSetting::setEnabled(false);
            drawns.append(corePercent(window));
            figures.append(pixels.constLast() - drawns.constLast());
        }
        state.SetIterationTime(2 * pairs * measuredMs / 1000.0);
        state.counters["pixel_core_pct"] = median(pixels);
        state.counters["drawn_core_pct"] = median(drawns);
        state.counters["figures_core_pct"] = median(figures);
    }
}

void MapIdle(benchmark::State& state)
{
    benchApplication();
    const Motion motion;
    SpacesMapView map;
    map.setResidentsEnabled(true);
    map.resize(1280, 800);
    const QList<MapDistrict> districts = bench_world::districts({.dressed = true});
    map.setDistricts(districts);
    // Open tasks on every other island: their flags bob.
    QHash<QString, int> counts;
    for (const MapDistrict& district : districts)
        for (qsizetype i = 0; i < district.spaces.size(); i += 2)
            counts.insert(district.spaces.at(i).id, int(i) + 1);
    map.setCounts(counts);
    measureLooks(state, map, 5);
}
BENCHMARK(MapIdle)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Today's world card, 300 points high, at the top of a Today-sized window,
// on five islands: its frames run twenty a second while the window is
// active.
void TodayWorldIdle(benchmark::State& state)
{
    benchApplication();
    const Motion motion;
    PixelWorldSetting::setEnabled(true);
    QWidget window;
    window.resize(1280, 800);
    auto* column = new QVBoxLayout(&window);
    auto* card = new WorldCard(300, &window);
    QList<Space> spaces;
    for (const MapDistrict& district : bench_world::districts({.districts = 1, .islandsEach = 5}))
        spaces += district.spaces;
    card->setSpaces(spaces);
    column->addWidget(card);
    column->addStretch();
    for (auto _ : state) {
        state.SetIterationTime(measuredMs / 1000.0);
        state.counters["core_pct"] = corePercent(window);
    }
}
BENCHMARK(TodayWorldIdle)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void RoomIdle(benchmark::State& state)
{
    benchApplication();
    const Motion motion;
    GalleryWorkspace workspace;
    workspace.service().answer(QStringLiteral("GET /api/v1/spaces/bench-room/presence"), 200,
                               bench_world::roomPresence(9));
    SpaceWorldView::Inputs inputs;
    inputs.space = bench_world::roomIsland();
    inputs.items = bench_world::roomItems(40, 8, QPointF(1.0, 1.2));
    SpaceWorldView view(std::move(inputs), workspace.data());
    view.resize(544, 760);
    measureLooks(state, view);
}
BENCHMARK(RoomIdle)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void CardMascotsIdle(benchmark::State& state)
{
    benchApplication();
    const Motion motion;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* large = new VovuvadoView(false);
    large->setFixedSize(36, 40);
    auto* small = new VovuvadoView(false);
    small->setFixedSize(20, 20);
    row->addWidget(large);
    row->addWidget(small);
    window.resize(200, 80);
    for (auto _ : state) {
        const double moving = corePercent(window);
        Animations::setEnabled(false);
        const double still = corePercent(window);
        Animations::setEnabled(true);
        state.SetIterationTime(2 * measuredMs / 1000.0);
        state.counters["moving_core_pct"] = moving;
        state.counters["still_core_pct"] = still;
        state.counters["mascots_core_pct"] = moving - still;
    }
}
BENCHMARK(CardMascotsIdle)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace world_idle_bench
