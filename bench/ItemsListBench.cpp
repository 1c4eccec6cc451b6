#include "DozudOru/app/AppData.h"
#include "DozudOru/items/ItemsModel.h"
#include "api/records/Item.h"
#include "bench/BenchApplication.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>

// The Today list (everywhere scope) taking a new list of 10,000 items from
// the store: the viewer filter, the change check and the display order
// (due, then important first) that the list's rows read, beside a plain stable
// sort of the same rows by due date in the same iterations; the ratio is
// the figure to watch.
namespace items_list_bench {

constexpr int count = 10000;
const QString viewer = QStringLiteral("u1");

QList<Item> items(int edited)
{
    const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    QList<Item> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        Item item;
        item.id = QStringLiteral("item-%1").arg(i, 6, 10, QLatin1Char('0'));
        item.spaceId = QStringLiteral("s%1").arg(i % 40);
        item.title = QStringLiteral("Task number %1 with a title of some length").arg(i);
        if (i % 5 != 0)
            item.dueAt = base.addSecs(qint64((i * 7919) % 50000) * 60);
        item.important = i % 11 == 0;
        if (i % 3 == 0)
            item.assigneeId = i % 6 == 0 ? viewer : QStringLiteral("u2");
        item.createdBy = viewer;
        item.createdAt = item.updatedAt = base.addSecs(-qint64(i) * 37);
        item.version = i == edited ? 2 : 1;
        list.append(item);
    }
    return list;
}

double sortByDue(QList<Item> list)
{
    QElapsedTimer timer;
    timer.start();
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) {
        if (a.dueAt && b.dueAt)
            return *a.dueAt < *b.dueAt;
        return a.dueAt.has_value() && !b.dueAt.has_value();
    });
    benchmark::DoNotOptimize(list);
    return timer.nsecsElapsed() / 1e6;
}

double rebuild(ItemsModel& model, const QList<Item>& list)
{
    QElapsedTimer timer;
    timer.start();
    model.take(list, viewer);
    benchmark::DoNotOptimize(model.ordered().size());
    return timer.nsecsElapsed() / 1e6;
}

void EverywhereListRebuilds(benchmark::State& state)
{
    benchApplication();
    GalleryWorkspace workspace;
    ItemsModel model(ItemsModel::Scope::everywhere(), workspace.data());
    // Two lists that differ in one item, so every take is a real change.
    const QList<Item> lists[2] = {items(-1), items(count / 2)};
    double plain = 0;
    double model_ms = 0;
    int turn = 0;
    for (auto _ : state) {
        const QList<Item>& list = lists[turn++ % 2];
        plain += sortByDue(list);
        const double one = rebuild(model, list);
        model_ms += one;
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["sort_ms"] = plain / runs;
    state.counters["model_ms"] = model_ms / runs;
    state.counters["ratio"] = plain > 0 ? model_ms / plain : 0;
}
BENCHMARK(EverywhereListRebuilds)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace items_list_bench
