#include "BenchApplication.h"
#include "BenchWorld.h"
#include "DozudOru/world/map/SpacesMapPainter.h"
#include "DozudOru/world/map/SpacesMapCamera.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "design-system/ui/Animations.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// One frame of the spaces map at 1920 × 1080 with 50 islands in five
// districts and 20 residents, against a plain fill and blit of an image of
// the same size: a frame of the view as the clock moves it (its ground and
// districts drawn once and kept, the sky, traffic, flags and tint drawn
// again), and a frame with every layer drawn afresh, as after a move of
// the camera. And a step of a drag across the map, as it was (every step
// drew the ground and districts again) and as it is (the kept layers are
// moved with the camera until the drag pauses).
namespace {

constexpr QSize window(1920, 1080);

QList<MapDistrict> districts()
{
    return bench_world::districts({.islandsEach = 10, .islandName = QStringLiteral("Island number %1"), .canGrow = true});
}

QHash<QString, int> counts()
{
    QHash<QString, int> made;
    for (int i = 0; i < 50; i += 2)
        made.insert(QStringLiteral("s%1").arg(i), i % 7 + 1);
    return made;
}

SpacesMapScene scene()
{
    SpacesMapScene made = SpacesMapScene::make(districts());
    made.counts = counts();
    made.hasOnLand = true;
    made.hour = 20;
    return made;
}

}  // namespace

static void SpacesMapFrameBaselineFillAndBlit(benchmark::State& state)
{
    QImage frame(window, QImage::Format_ARGB32_Premultiplied);
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(QColor(214, 232, 246));
        QPainter painter(&target);
        painter.drawImage(0, 0, frame);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SpacesMapFrameBaselineFillAndBlit)->Unit(benchmark::kMillisecond)->UseRealTime();

static void SpacesMapViewFrame50Islands20Residents(benchmark::State& state)
{
    benchApplication();
    const bool animations = Animations::enabled();
    Animations::setEnabled(true);
    SpacesMapView view;
    QDateTime at(QDate(2026, 7, 14), QTime(20, 0));
    view.setNow([&at] { return at; });
    view.setResidentsEnabled(true);
    view.setLandEnabled(true);
    view.resize(window);
    view.setDistricts(districts());
    view.setCounts(counts());
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        at = at.addMSecs(33);
        view.setNow([&at] { return at; });
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    Animations::setEnabled(animations);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SpacesMapViewFrame50Islands20Residents)->Unit(benchmark::kMillisecond)->UseRealTime();

static void SpacesMapFrameRedrawnWhole(benchmark::State& state)
{
    benchApplication();
    SpacesMapScene map = scene();
    SpacesMapCamera camera;
    camera.fitTo({QSizeF(window), map.box, map.home(), 0, false, std::nullopt});
    const MapCamera shown = camera.camera(QSizeF(window), map.box);
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map.t += 1.0 / 30;
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        SpacesMapPainter::all(painter, QSizeF(window), shown, map);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SpacesMapFrameRedrawnWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drags the map by a few points a step, painting each.
static void panStep(benchmark::State& state, int settleMs)
{
    benchApplication();
    SpacesMapView view;
    view.setNow([] { return QDateTime(QDate(2026, 7, 14), QTime(20, 0)); });
    view.setSettleMs(settleMs);
    view.resize(window);
    view.setDistricts(districts());
    view.setCounts(counts());
    QImage target(window, QImage::Format_ARGB32_Premultiplied);
    view.render(&target);
    const QPointF from(400, 300);
    const auto send = [&view](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 240 points, 12 points a step.
        const int k = step++ % 40;
        const double dx = 12 * (k < 20 ? k + 1 : 40 - k);
        send(QEvent::MouseMove, from + QPointF(dx, dx / 2), Qt::LeftButton);
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

static void SpacesMapPanStepBeforeRedrawingKeptLayers(benchmark::State& state)
{
    panStep(state, 0);
}
BENCHMARK(SpacesMapPanStepBeforeRedrawingKeptLayers)->Unit(benchmark::kMillisecond)->UseRealTime();

static void SpacesMapPanStepMovingKeptLayers(benchmark::State& state)
{
    panStep(state, SpacesMapView::settleMs);
}
BENCHMARK(SpacesMapPanStepMovingKeptLayers)->Unit(benchmark::kMillisecond)->UseRealTime();
