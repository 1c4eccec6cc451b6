#include "api/client/ZazorClient.h"
#include "api/records/AuthUser.h"
#include "bench/BenchApplication.h"
#include "bench/start/BenchItems.h"
#include "bench/start/BenchShapes.h"
#include "store/CompletedItems.h"
#include "store/LocalStore.h"
#include "store/workspace/LocalWorkspace.h"
#include "testing/RunTask.h"

#include <QtCore/QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

// What a completion on Today costs a guest in the day's activity, with
// 10,000, 40,000 and 100,000 items, a spread day (a handful completed
// today) and a busy one (2,000, 8,000 and 14,748), in the same iterations:
// - write: the completion's own store write, all a completion costs with
//   Today closed;
// - workspace: the activity as the service's operation answers it on the
//   device (every completion of the day, through JSON), which Today read
//   after each completion;
// - shown: the rows the folded section shows and the count of the rest,
//   which Today reads now.
namespace today_activity_bench {

struct Fixture {
    std::unique_ptr<LocalStore> store = LocalStore::open();
    std::unique_ptr<LocalWorkspace> workspace;
    ZazorClient client{ZazorClient::Config{}, nullptr};
    BenchItems::Shape shape;

    explicit Fixture(const BenchItems::Shape& made) : shape(made)
    {
        const AuthUser guest(QStringLiteral("guest-1"), QString(), std::nullopt, std::nullopt, std::nullopt,
                             QStringLiteral("user"), QStringLiteral("active"));
        workspace = std::make_unique<LocalWorkspace>(*store, guest, QStringLiteral("Personal"), [](const QString&) {});
        client = ZazorClient(ZazorClient::Config{QUrl(QStringLiteral("https://zazor.test/")), "1.0", "macos", {}},
                             nullptr)
                     .onDevice(workspace->transport());
        BenchItems::make(*store, shape);
    }
};

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void ActivityAfterACompletion(benchmark::State& state)
{
    benchApplication();
    Fixture fixture(BenchItems::shapeOf(state));
    const QDateTime morning = QDateTime(QDate::currentDate(), QTime(0, 0)).toUTC();
    constexpr int shownRows = 5;
    // Open tasks due today, completed one by one.
    int next = 0;
    double write = 0, workspace = 0, shown = 0;
    qsizetype entries = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        while (next < fixture.shape.count && !BenchItems::openDueToday(next, fixture.shape))
            ++next;
        std::optional<Item> item = fixture.store->item(BenchItems::task(next++, fixture.shape, {}, {}, {}).id);
        if (!item)
            break;
        item->status = ItemStatus::done;
        item->completedAt = QDateTime::currentDateTimeUtc();
        ++item->version;
        timer.start();
        fixture.store->upsertItem(*item);
        const double one = millisecondsSince(timer);
        write += one;
        timer.start();
        entries = runTask(fixture.client.activity(morning)).size();
        workspace += millisecondsSince(timer);
        timer.start();
        const CompletedItems::Summary summary = CompletedItems::read(*fixture.store, morning, shownRows);
        benchmark::DoNotOptimize(summary.count);
        const double read = millisecondsSince(timer);
        shown += read;
        state.SetIterationTime((one + read) / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["entries"] = double(entries);
    state.counters["write_ms"] = write / runs;
    state.counters["workspace_ms"] = workspace / runs;
    state.counters["shown_ms"] = shown / runs;
    state.counters["ratio"] = shown > 0 ? workspace / shown : 0;
}
BENCHMARK(ActivityAfterACompletion)
    ->Apply(BenchItems::storeShapes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace today_activity_bench
