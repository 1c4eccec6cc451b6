/*
 * Measures repainting alone: the room view is built and filled once, in the Fixture. Its
 * constructor then copies the drawing points out of the live scene, so the sprites land where the
 * room had its items and dwellers at that moment. Each iteration paints the sprites, then the
 * room, into the same image, and reports only the room's time to the library.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/world/room/RoomRules.h"
#include "DozudOru/world/room/SpaceRoomScene.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "bench/BenchApplication.h"
#include "bench/BenchWorld.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

// One frame of an island's room holding 200 items and 10 dwellers, painted
// into an image, beside a plain QPainter::drawImage of as many ready-made
// sprites (a room picture, item and figure images) at the same points,
// measured in the same iterations; the ratio is the figure to watch.
namespace space_room_bench {

constexpr int itemCount = 200;
constexpr int memberCount = 9;
const QSize viewSize(544, 760);

struct Fixture {
    GalleryWorkspace workspace;
    std::unique_ptr<SpaceWorldView> view;
    QImage frame{viewSize, QImage::Format_ARGB32_Premultiplied};
    QImage roomSprite;
    QImage itemSprite{QSize(36, 36), QImage::Format_ARGB32_Premultiplied};
    QImage figureSprite{QSize(80, 106), QImage::Format_ARGB32_Premultiplied};
    QList<QPointF> itemPoints;
    QList<QPointF> figurePoints;

    Fixture()
    {
        benchApplication();
        // Set before the view exists, so that a presence request made as early as its construction
        // finds the answer.
        workspace.service().answer(QStringLiteral("GET /api/v1/spaces/bench-room/presence"), 200,
                                   bench_world::roomPresence(memberCount, QStringLiteral("work")));
        SpaceWorldView::Inputs inputs;
        inputs.space = bench_world::roomIsland();
        inputs.items = bench_world::roomItems(itemCount, 16, QPointF(0.5, 0.6));
        view = std::make_unique<SpaceWorldView>(std::move(inputs), workspace.data());
        view->resize(viewSize);
        view->show();
        // Ten dwellers are awaited, one more than the nine members asked for in the answer;
        // figurePoints read earlier could be short.
        while (view->model().dwellers().size() < memberCount + 1)
            QCoreApplication::processEvents();
        // One more turn handles what the last arrival may have queued, before sizes and points are
        // read.
        QCoreApplication::processEvents();

        SpaceRoomScene& scene = *view->scene();
        roomSprite = QImage(scene.size(), QImage::Format_ARGB32_Premultiplied);
        roomSprite.fill(Qt::white);
        itemSprite.fill(QColor(200, 120, 80));
        figureSprite.fill(QColor(80, 120, 200));
        for (const QPointF& spot : view->model().itemSpots())
            itemPoints.append(RoomRules::viewPoint(spot, 0, scene.scale()));
        for (const RoomDweller& d : view->model().dwellers())
            figurePoints.append(scene.dwellerPoint(d.id));
    }
};

double paintRoom(Fixture& f)
{
    QElapsedTimer timer;
    timer.start();
    f.frame.fill(Qt::transparent);
    f.view->scene()->render(&f.frame);
    return timer.nsecsElapsed() / 1e6;
}

double paintSprites(Fixture& f)
{
    QElapsedTimer timer;
    timer.start();
    f.frame.fill(Qt::transparent);
    QPainter painter(&f.frame);
    painter.drawImage(0, 0, f.roomSprite);
    // The offset centres the 36-pixel sprite on the point and leaves 6 of its pixels below: point
    // (100, 200) draws from (82, 170) down to 206.
    for (const QPointF& p : f.itemPoints)
        painter.drawImage(p - QPointF(18, 30), f.itemSprite);
    // Figures keep the same 6 pixels below their point: they are 106 high and moved up by 100.
    for (const QPointF& p : f.figurePoints)
        painter.drawImage(p - QPointF(40, 100), f.figureSprite);
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

void RoomFrame(benchmark::State& state)
{
    // The library may call this function several times while it looks for a run length; the static
    // keeps one Fixture for all of them. It is never deleted, so no widget is torn down after main
    // ends.
    static Fixture& fixture = *new Fixture;
    double plain = 0;
    double room = 0;
    for (auto _ : state) {
        plain += paintSprites(fixture);
        const double one = paintRoom(fixture);
        room += one;
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["sprites_ms"] = plain / runs;
    state.counters["room_ms"] = room / runs;
    state.counters["ratio"] = plain > 0 ? room / plain : 0;
}
BENCHMARK(RoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace space_room_bench
