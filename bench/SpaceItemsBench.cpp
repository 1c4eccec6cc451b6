/*
 * Measures the whole cost of bringing up a filled items screen: construction, the wait for its
 * rows and one grabbed frame. A single Fixture fills the gallery workspace's store once and keeps
 * the titles, so that work stays off both clocks. Each iteration runs paintPlain and then
 * paintIsland on this shared data; only the second time is handed to the library, while both are
 * summed for the counters.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "bench/BenchApplication.h"
#include "store/LocalStore.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringListModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

#include <benchmark/benchmark.h>

#include <memory>

// Opening an island of 5,000 items in its items screen (list model built
// from the store, first frame painted offscreen) beside a plain QListView
// painting the same titles, measured in the same iterations; the ratio is
// the figure to watch.
namespace space_items_bench {

constexpr int itemCount = 5000;
const QSize viewSize(480, 760);

struct Fixture {
    GalleryWorkspace workspace;
    Space island;
    QStringList titles;

    Fixture()
    {
        benchApplication();
        island.id = QStringLiteral("bench-island");
        island.name = QStringLiteral("Bench island");
        island.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
        island.kind = QStringLiteral("home");
        island.encMode = QStringLiteral("standard");
        island.memberScope = QStringLiteral("inherit");
        const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        for (int i = 0; i < itemCount; ++i) {
            Item item;
            // Padding to five digits keeps text order equal to number order: 42 gives item-00042,
            // which sorts before item-00100.
            item.id = QStringLiteral("item-%1").arg(i, 5, 10, QLatin1Char('0'));
            item.spaceId = island.id;
            item.title = QStringLiteral("Task number %1 with a title of ordinary length").arg(i);
            item.status = i % 4 == 0 ? ItemStatus::done : ItemStatus::open;
            // Every third item is due i hours after the start: item 3 at 12:00 the same day, item
            // 4 not at all.
            if (i % 3 == 0)
                item.dueAt = start.addSecs(3600LL * i);
            item.createdAt = start;
            item.updatedAt = start;
            item.version = 1;
            workspace.data().store().upsertItem(item);
            titles.append(item.title);
        }
    }
};

void settle(SpaceItemsView& view)
{
    // The first delivery of the store's observation ends the loading.
    while (view.model().isLoading())
        QCoreApplication::processEvents();
}

double paintPlain(const QStringList& titles)
{
    QElapsedTimer timer;
    timer.start();
    QStringListModel rows(titles);
    QListView view;
    view.setModel(&rows);
    view.resize(viewSize);
    // Paints the view without showing it. The time is read before the locals are destroyed, so
    // teardown is not counted.
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

double paintIsland(Fixture& fixture)
{
    QElapsedTimer timer;
    timer.start();
    SpaceItemsView view(fixture.island, fixture.workspace.data());
    view.resize(viewSize);
    view.show();
    // The grab must wait for this, or it could paint the loading state instead of the rows.
    settle(view);
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

void IslandItemsOpen(benchmark::State& state)
{
    static Fixture& fixture = *new Fixture;
    double plain = 0;
    double island = 0;
    for (auto _ : state) {
        plain += paintPlain(fixture.titles);
        const double one = paintIsland(fixture);
        island += one;
        // The library wants seconds, so 25 ms goes in as 0.025. Only this manual time counts
        // towards MinTime; the plain list's share just lengthens the real run.
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["plain_ms"] = plain / runs;
    state.counters["island_ms"] = island / runs;
    state.counters["ratio"] = plain > 0 ? island / plain : 0;
}
BENCHMARK(IslandItemsOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace space_items_bench
