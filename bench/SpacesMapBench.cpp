#include "BenchApplication.h"
#include "DozudOru/world/map/SpacesMapPainter.h"
#include "DozudOru/world/map/SpacesMapCamera.h"

#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

// One frame of the spaces map at 1920 × 1080 with 50 islands in five
// districts and 20 residents, every layer drawn as the view draws it (sky,
// city, traffic, districts, flags, tint), against a plain fill and blit of
// an image of the same size.
namespace {

constexpr QSize window(1920, 1080);

SpacesMapScene scene()
{
    const char* kinds[] = {"home", "dacha", "trip", "project", "personal", "other"};
    QList<MapDistrict> districts;
    int n = 0;
    for (int d = 0; d < 5; ++d) {
        MapDistrict district;
        district.key = QStringLiteral("d%1").arg(d);
        district.title = QStringLiteral("District %1").arg(d);
        district.canGrow = true;
        for (int s = 0; s < 10; ++s, ++n) {
            Space space;
            space.id = QStringLiteral("s%1").arg(n);
            space.name = QStringLiteral("Island number %1").arg(n);
            space.kind = QString::fromLatin1(kinds[n % 6]);
            district.spaces.append(space);
        }
        for (int r = 0; r < 4; ++r)
            district.people.append({QStringLiteral("p%1-%2").arg(d).arg(r), QStringLiteral("Person %1").arg(r), {}});
        districts.append(district);
    }
    SpacesMapScene made = SpacesMapScene::make(districts);
    for (int i = 0; i < n; i += 2)
        made.counts.insert(QStringLiteral("s%1").arg(i), i % 7 + 1);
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

static void SpacesMapFrame50Islands20Residents(benchmark::State& state)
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
BENCHMARK(SpacesMapFrame50Islands20Residents)->Unit(benchmark::kMillisecond)->UseRealTime();
