#include "DozudOru/app/AppData.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "api/records/Space.h"
#include "bench/BenchApplication.h"
#include "bench/start/BenchItems.h"
#include "bench/start/BenchShapes.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

// One completion of a task due today, as a guest checks it off, with
// 10,000, 40,000 and 100,000 items in a spread day (a handful completed
// today) and a busy one (2,000, 8,000 and 14,748): how long the event loop
// is held up from the check until the screens have settled (the call
// itself, the longest stretch and the sum of those over 3 ms in the next
// 400 ms, the call's among them), with Today open
// (the board and its lists redrawing) beside Today closed (the store write
// and what the application state does on its own), in the same run; and
// the first completion of the fixture's store, with Today open.
namespace today_completion_bench {

constexpr int beatMs = 1;
constexpr int watchMs = 400;
constexpr double lateMs = 2;

struct Held {
    // The call itself, then every late beat (the call's among them).
    double callMs = 0;
    double longestMs = 0;
    double totalMs = 0;
    // When each late beat ended (from the call) and how late it came.
    std::vector<std::pair<double, double>> late;
    // The system's monotonic clock at the start, which a profiler stamps
    // its samples with.
    qint64 startNs = 0;
};

// With ZAZOR_BENCH_PERF_CTL and ZAZOR_BENCH_PERF_ACK naming the control and
// acknowledgement fifos of a `perf record -D -1 --control fifo:ctl,ack`
// around the program, only the watched stretches are recorded (Today
// closed and open in turn); each command waits for perf to have taken it.
void perfControl(const char* command)
{
    static std::pair<FILE*, FILE*> fifos = [] {
        const char* control = std::getenv("ZAZOR_BENCH_PERF_CTL");
        const char* ack = std::getenv("ZAZOR_BENCH_PERF_ACK");
        if (!control || !ack)
            return std::pair<FILE*, FILE*>{nullptr, nullptr};
        FILE* written = std::fopen(control, "w");
        return std::pair{written, written ? std::fopen(ack, "r") : nullptr};
    }();
    if (!fifos.first || !fifos.second)
        return;
    std::fputs(command, fifos.first);
    std::fflush(fifos.first);
    char answer[16];
    std::fgets(answer, sizeof answer, fifos.second);
}

// Runs `act` and follows the event loop with a fine timer: every beat that
// comes late counts as time the loop was held up.
Held watch(const std::function<void()>& act)
{
    Held held;
    QElapsedTimer beat;
    QElapsedTimer window;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(beatMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // A beat a little late is the loop's own pace, not a hold-up.
        const double late = double(beat.nsecsElapsed()) / 1e6 - beatMs;
        if (late > lateMs) {
            held.longestMs = std::max(held.longestMs, late);
            held.totalMs += late;
            held.late.emplace_back(double(window.nsecsElapsed()) / 1e6, late);
        }
        beat.restart();
    });
    perfControl("enable\n");
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    held.startNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    window.start();
    beat.start();
    timer.start();
    QElapsedTimer call;
    call.start();
    act();
    held.callMs = double(call.nsecsElapsed()) / 1e6;
    // An event loop of its own: QTest::qWait sleeps between its rounds.
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(0, watchMs - window.elapsed()), &loop, &QEventLoop::quit);
    loop.exec();
    perfControl("disable\n");
    return held;
}

// With ZAZOR_BENCH_BEATS set, standard error receives every watched
// stretch's late beats, to tell one round's hold-ups from another's.
void logBeats(const char* side, int run, const Held& held)
{
    if (!qEnvironmentVariableIsSet("ZAZOR_BENCH_BEATS"))
        return;
    std::fprintf(stderr, "beats %s %d at %lld call %.2f held %.2f:", side, run,
                 static_cast<long long>(held.startNs), held.callMs, held.totalMs);
    for (const auto& [at, late] : held.late)
        std::fprintf(stderr, " %.1f@%.1f", late, at);
    std::fprintf(stderr, "\n");
}

struct Fixture {
    GalleryWorkspace* workspace = new GalleryWorkspace;
    AppData& data = workspace->guestData();
    BenchItems::Shape shape;
    int next;

    explicit Fixture(const BenchItems::Shape& made) : shape(made), next(0)
    {
        Space personal;
        personal.id = QStringLiteral("personal");
        personal.name = QStringLiteral("Personal");
        personal.kind = QStringLiteral("personal");
        personal.owner = {QStringLiteral("user"), data.userId()};
        data.store().saveSpaces({personal});
        BenchItems::make(data.store(), shape);
        // Folded now, as a start folds what an earlier run left in the log:
        // else the first completion measured would fold the whole fill.
        data.store().database().executeOutside("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    // The next open task due today, checked off.
    void completeOne()
    {
        while (next < shape.count && !BenchItems::openDueToday(next, shape))
            ++next;
        const std::optional<Item> item = data.store().item(BenchItems::task(next++, shape, {}, {}, {}).id);
        if (item)
            data.setCompleted(*item, true);
    }
};

// Today opened on the fixture, its whole list in; null when it did not load.
struct OpenToday {
    std::unique_ptr<TodayModel> model;
    std::unique_ptr<TodayView> view;

    explicit OpenToday(Fixture& fixture)
        : model(std::make_unique<TodayModel>(fixture.data, Calendar::current())),
          view(std::make_unique<TodayView>(*model))
    {
        view->resize(1100, 800);
        view->show();
        model->appear();
    }
    ~OpenToday()
    {
        model->disappear();
        view.reset();
        model.reset();
        QTest::qWait(100);
    }
    bool loaded() const
    {
        return QTest::qWaitFor([&] { return model->items() && !model->items()->isLoading(); }, 60000);
    }
};

void CompletionOnToday(benchmark::State& state)
{
    benchApplication();
    // Kept to the end of the process (BenchApplication.h).
    auto* fixture = new Fixture(BenchItems::shapeOf(state));
    Held closed, open, first;
    int runs = 0;
    for (auto _ : state) {
        Held a, b;
        // The first round checks one off with Today open before anything
        // else touches the store, as a start's first completion does (the
        // store's and the screens' own first uses in it; the process's,
        // only in the first benchmark run).
        if (runs > 0)
            a = watch([&] { fixture->completeOne(); });
        {
            const OpenToday today(*fixture);
            if (!today.loaded()) {
                state.SkipWithError("Today's list did not load");
                break;
            }
            QTest::qWait(1000);
            b = watch([&] { fixture->completeOne(); });
        }
        if (runs == 0) {
            first = b;
            // Today closed: no screen and none of its models.
            a = watch([&] { fixture->completeOne(); });
        }
        logBeats("closed", runs, a);
        logBeats("today", runs, b);
        closed.callMs += a.callMs;
        open.callMs += b.callMs;
        closed.longestMs = std::max(closed.longestMs, a.longestMs);
        closed.totalMs += a.totalMs;
        open.longestMs = std::max(open.longestMs, b.longestMs);
        open.totalMs += b.totalMs;
        ++runs;
        state.SetIterationTime(b.totalMs / 1e3);
    }
    if (runs == 0)
        return;
    state.counters["closed_call_ms"] = closed.callMs / runs;
    state.counters["today_call_ms"] = open.callMs / runs;
    state.counters["closed_held_ms"] = closed.totalMs / runs;
    state.counters["closed_longest_ms"] = closed.longestMs;
    state.counters["today_held_ms"] = open.totalMs / runs;
    state.counters["today_longest_ms"] = open.longestMs;
    state.counters["first_held_ms"] = first.totalMs;
    state.counters["first_longest_ms"] = first.longestMs;
    state.counters["ratio"] = closed.totalMs > 0 ? open.totalMs / closed.totalMs : 0;
}
BENCHMARK(CompletionOnToday)
    ->Apply(BenchItems::storeShapes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

}  // namespace today_completion_bench
