#include "DozudOru/today/TodayTimelineModel.h"
#include "api/records/Item.h"
#include "api/records/Recurrence.h"
#include "bench/BenchApplication.h"
#include "store/LocalStore.h"
#include "testing/ManualClock.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>

#include <benchmark/benchmark.h>

#include <memory>

// Rebuilding the Today timeline after one item of 10,000 changed (the
// screen hands the whole list to the model, which expands, merges and
// filters it on a worker) to its rows applied, beside reading the same
// items from the local store, measured in the same iterations; the ratio is
// the figure to watch.
namespace today_timeline_bench {

constexpr int itemCount = 10000;
const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

Item item(int index)
{
    Item made{.id = QStringLiteral("i%1").arg(index, 6, 10, QLatin1Char('0')),
              .spaceId = QStringLiteral("s%1").arg(index % 40),
              .title = QStringLiteral("Task number %1").arg(index)};
    made.createdBy = QStringLiteral("me");
    made.createdAt = noon.addDays(-30);
    made.updatedAt = made.createdAt;
    // A spread of undated, dated (past, today, coming) and repeating items.
    switch (index % 5) {
    case 0: break;
    case 1: made.dueAt = noon.addSecs(qint64(index % 97) * 3600 - 48 * 3600); break;
    case 2: made.dueAt = noon.addSecs(qint64(index % 11) * 900); made.startAt = made.dueAt->addSecs(-1800); break;
    case 3: made.dueAt = noon.addDays(-20).addSecs(qint64(index % 24) * 3600); made.recurrence = Recurrence{}; break;
    case 4: made.dueAt = noon.addDays(index % 30); made.assigneeId = QStringLiteral("u2"); break;
    }
    if (index % 9 == 0) {
        made.status = ItemStatus::done;
        made.completedAt = noon.addSecs(-600);
    }
    return made;
}

// Runs the event loop until the model's build on the worker is in.
void awaitBuild(TodayTimelineModel& model)
{
    if (!model.isBuilding())
        return;
    QEventLoop loop;
    QObject::connect(&model, &TodayTimelineModel::built, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Fixture {
    std::unique_ptr<LocalStore> store = LocalStore::open();
    ManualClock clock{noon};
    std::unique_ptr<TodayTimelineModel> model;
    int changes = 0;

    Fixture()
    {
        benchApplication();
        for (int i = 0; i < itemCount; ++i)
            store->upsertItem(item(i));
        model = std::make_unique<TodayTimelineModel>(ZazorClient(ZazorClient::Config{}, nullptr), QStringLiteral("me"),
                                                     clock, Calendar::utc());
        model->setLocal(store->items(LocalStore::Filter::all()));
        awaitBuild(*model);
    }
};

void TodayTimelineRebuild(benchmark::State& state)
{
    static Fixture& fixture = *new Fixture;
    double read = 0;
    double rebuild = 0;
    for (auto _ : state) {
        Item changed = item(++fixture.changes % itemCount);
        changed.title += QStringLiteral(" (edited %1)").arg(fixture.changes);
        fixture.store->upsertItem(changed);

        QElapsedTimer timer;
        timer.start();
        const QList<Item> items = fixture.store->items(LocalStore::Filter::all());
        const double readMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        fixture.model->setLocal(items);
        awaitBuild(*fixture.model);
        const double rebuildMs = timer.nsecsElapsed() / 1e6;
        read += readMs;
        rebuild += rebuildMs;
        state.SetIterationTime(rebuildMs / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["store_read_ms"] = read / runs;
    state.counters["rebuild_ms"] = rebuild / runs;
    state.counters["rows"] = double(fixture.model->entries().size());
    state.counters["ratio"] = read > 0 ? rebuild / read : 0;
}
BENCHMARK(TodayTimelineRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace today_timeline_bench
