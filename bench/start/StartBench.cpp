#include "bench/start/BenchShapes.h"
#include "bench/start/ProgramProfile.h"
#include "bench/start/StartFigures.h"
#include "testing/VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <QtCore/QHash>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The program as a user meets it, each figure beside its baseline measured
// in the same run, every start in a fresh process in a temporary profile:
// - start to first paint (the guest workspace, no items) beside a bare Qt
//   window: each from its spawn to its first frame on screen (which both
//   report on a pipe), and beside it from the spawn to the exit (the
//   "exit_" figures: the work the start puts off past its frame, and the
//   quit); with their peak memory; offscreen, and once more on an X
//   display of the benchmark's own;
// - first paint with 10,000, 40,000 and 100,000 items beside no items,
//   likewise to the first frame and to the exit, in two shapes of the day:
//   spread (a handful completed today) and busy (2,000, 8,000 and 14,748
//   completed today), on one island and on a family's twenty; and a
//   family's store of 100,000 as the service's pages leave it, spread and
//   busy (BenchShapes.h);
// - the start a user waits for, to Today's rows on screen, on the family's
//   busy and spread stores of 100,000 beside a small store of 1,000 with
//   the busy one's day, and beside the empty start;
// - the longest stretch the event loop was away in the 500 ms after the
//   first frame, for the same stores beside the empty one;
// - idle: resident memory with 10,000 items beside the empty workspace,
//   12 s after the start (the start has settled) and 75 s after it, past
//   the first turn of the minute clocks (Today's runs 60 s after the
//   screen appears), the growth between the two (creep), and the
//   processor time spent between them; once more with items made on the
//   last days, which bring the guest's family card (and its mascot) onto
//   Today.
// - the pixel world on Today: the processor time of the program over 20 s
//   with the world card on Today, beside the same program with the world
//   not shown there (the world's own switch off): offscreen, where the
//   analytics question comes up as a sheet over Today; and with the
//   question answered, on an X display of the benchmark's own whose window
//   the benchmark makes active, with nothing over Today;
// - the mascot on Today with the world off, likewise: the processor time
//   with the guest's family card and its moving mascot beside the same
//   program without them and beside it with animations off.
// Set ZAZOR_BENCH_PROGRAM to measure another build of the program, and
// ZAZOR_BENCH_BASELINE to measure other builds' starts in the same turns
// (the start and first-paint figures; baselinePrograms());
// ZAZOR_BENCH_STARTS sets the number of starts a side of those figures.
namespace start_bench {

const QStringList quitAfterStart{QStringLiteral("--guest"), QStringLiteral("--quit-after-start")};

// A guest workspace holding the tasks of `shape` (ProgramProfile::
// fillGuestItems), made by a first start of `program` and started once
// more (migrations, file cache) before anything is measured. Each build has
// workspaces of its own: an older one refuses a store a newer one has
// migrated.
ProgramProfile& workspace(const BenchItems::Shape& shape, const QString& program = ProgramProfile::application())
{
    static QHash<QString, std::shared_ptr<ProgramProfile>> made;
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                            .arg(shape.count)
                            .arg(shape.doneToday)
                            .arg(shape.recentDays)
                            .arg(shape.islands)
                            .arg(shape.pulled)
                            .arg(shape.todayOf)
                            .arg(program);
    if (const auto found = made.constFind(key); found != made.cend())
        return **found;
    auto profile = std::make_shared<ProgramProfile>();
    profile->makeGuestWorkspace(program);
    if (shape.count > 0)
        profile->fillGuestItems(shape);
    profile->run(program, quitAfterStart);
    made.insert(key, profile);
    return *profile;
}

ProgramProfile& workspace(int items, int doneToday = 0, int recentDays = 0, int islands = 1,
                          const QString& program = ProgramProfile::application())
{
    return workspace(BenchItems::Shape{items, doneToday, recentDays, islands}, program);
}

using BenchItems::storeShapes;

// One kind of start of a figure: a program run in a profile.
struct Side {
    ProgramProfile* profile;
    QString program;
    QStringList arguments;
};

// What the starts of one side measured.
struct Measured {
    StartFigures firstFrame;
    StartFigures exit;
    double peakMegabytes = 0;
};

// Runs the sides' starts in turns, one start of each a turn, every other
// turn in the reverse order, so that no side always comes after another
// (whose files it would find in the cache, or whose exit it would share
// the processors with). Each start is `start`'s (ProgramProfile::run, or
// another that ends at a later moment, which it gives as its
// milliseconds, kept as `exit`). The iteration's time is the last side's
// first frame, or with `timesTheEnd` that later moment.
using Start = ProgramProfile::Finished (ProgramProfile::*)(const QString&, const QStringList&) const;
std::vector<Measured> startInTurns(benchmark::State& state, const std::vector<Side>& sides,
                                   Start start = &ProgramProfile::run, bool timesTheEnd = false)
{
    std::vector<Measured> measured(sides.size());
    size_t turn = 0;
    for (auto _ : state) {
        double last = 0;
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t s = turn % 2 == 0 ? k : sides.size() - 1 - k;
            const ProgramProfile::Finished run = (sides[s].profile->*start)(sides[s].program, sides[s].arguments);
            const double firstFrame = run.firstFrameMilliseconds > 0 ? run.firstFrameMilliseconds : run.milliseconds;
            measured[s].firstFrame.add(firstFrame);
            measured[s].exit.add(run.milliseconds);
            measured[s].peakMegabytes = std::max(measured[s].peakMegabytes, run.peakMegabytes);
            if (s == sides.size() - 1)
                last = timesTheEnd ? run.milliseconds : firstFrame;
        }
        state.SetIterationTime(last / 1e3);
        ++turn;
    }
    return measured;
}

// A figure beside its baseline: the medians of both sides to the first
// frame and to the exit; the ratio is the median of the turns' ratios (the
// two starts of a turn run back to back, under the same load), with their
// quartiles as its spread; names begin with `prefix`.
void count(benchmark::State& state, const std::string& prefix, const char* base, const Measured& baseline,
           const char* measured, const Measured& figure)
{
    const auto name = [&prefix](const char* exit, const char* side) { return prefix + exit + side + "_ms"; };
    state.counters[name("", base)] = baseline.firstFrame.median();
    state.counters[name("", measured)] = figure.firstFrame.median();
    const StartFigures turns = StartFigures::ratios(baseline.firstFrame, figure.firstFrame);
    state.counters[prefix + "ratio"] = turns.median();
    state.counters[prefix + "ratio_q1"] = turns.quantile(0.25);
    state.counters[prefix + "ratio_q3"] = turns.quantile(0.75);
    state.counters[name("exit_", base)] = baseline.exit.median();
    state.counters[name("exit_", measured)] = figure.exit.median();
    state.counters[prefix + "exit_ratio"] = StartFigures::ratios(baseline.exit, figure.exit).median();
}

// The programs whose figures are also taken in the same run, in turns
// with this build's starts: ZAZOR_BENCH_BASELINE, other builds' programs
// separated by colons; their figures are named "base_", "base2_", ...
QStringList baselinePrograms()
{
    return qEnvironmentVariable("ZAZOR_BENCH_BASELINE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

std::string baselinePrefix(qsizetype index)
{
    return index == 0 ? std::string("base_") : "base" + std::to_string(index + 1) + "_";
}

// Turns of starts of the bare window and of the program in the empty
// workspace, to their first frames; with baseline programs, of their
// starts in workspaces of their own as well.
void startsBesideTheBareWindow(benchmark::State& state, const QString& display = {})
{
    const QStringList programs = baselinePrograms() + QStringList{ProgramProfile::application()};
    std::vector<Side> sides;
    for (const QString& program : programs)
        sides.push_back({&workspace(0, 0, 0, 1, program), program, quitAfterStart});
    sides.insert(sides.begin(), {sides.back().profile, ProgramProfile::bareWindow(), {}});
    for (const Side& side : sides)
        side.profile->setDisplay(display);
    const std::vector<Measured> measured = startInTurns(state, sides);
    const Measured& bare = measured.front();
    const Measured& app = measured.back();
    count(state, "", "bare", bare, "app", app);
    for (qsizetype k = 0; k + 1 < programs.size(); ++k)
        count(state, baselinePrefix(k), "bare", bare, "app", measured[size_t(k) + 1]);
    state.counters["bare_peak_mb"] = bare.peakMegabytes;
    state.counters["app_peak_mb"] = app.peakMegabytes;
    state.counters["peak_ratio"] = bare.peakMegabytes > 0 ? app.peakMegabytes / bare.peakMegabytes : 0;
    for (const Side& side : sides)
        side.profile->setDisplay({});
}

void StartToFirstPaint(benchmark::State& state)
{
    startsBesideTheBareWindow(state);
}
BENCHMARK(StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(startsPerSide(9));

// The same on an X display of the benchmark's own, where both windows also
// meet a display server, as on a desktop.
void StartToFirstPaintOnDisplay(benchmark::State& state)
{
    const VirtualDisplay display;
    if (!display.isRunning()) {
        state.SkipWithError("no X server of the benchmark's own (Xvfb, X11)");
        return;
    }
    startsBesideTheBareWindow(state, display.name());
}
BENCHMARK(StartToFirstPaintOnDisplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(startsPerSide(9));

// The widget host from its start to its first painted widget (the Today
// widget of a first start, no snapshot) beside the bare Qt window.
void WidgetHostToFirstPaint(benchmark::State& state)
{
    ProgramProfile& profile = workspace(0);
    const QString host = QStringLiteral(ZAZOR_BENCH_WIDGET_HOST);
    double bare = 0, widgets = 0;
    for (auto _ : state) {
        bare += profile.run(ProgramProfile::bareWindow(), {}).milliseconds;
        const double one = profile.run(host, {QStringLiteral("--quit-after-start")}).milliseconds;
        widgets += one;
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["bare_ms"] = bare / runs;
    state.counters["host_ms"] = widgets / runs;
    state.counters["ratio"] = bare > 0 ? widgets / bare : 0;
}
BENCHMARK(WidgetHostToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first frame with items beside the empty start, in turns; with
// baseline programs, their own two in the same turns.
void FirstPaintWithItems(benchmark::State& state)
{
    const BenchItems::Shape shape = BenchItems::shapeOf(state);
    const QStringList programs = baselinePrograms() + QStringList{ProgramProfile::application()};
    std::vector<Side> sides;
    for (const QString& program : programs) {
        sides.push_back({&workspace(0, 0, 0, 1, program), program, quitAfterStart});
        sides.push_back({&workspace(shape, program), program, quitAfterStart});
    }
    const std::vector<Measured> measured = startInTurns(state, sides);
    const size_t mine = measured.size() - 2;
    count(state, "", "empty", measured[mine], "items", measured[mine + 1]);
    for (qsizetype k = 0; k + 1 < programs.size(); ++k)
        count(state, baselinePrefix(k), "empty", measured[size_t(2 * k)], "items", measured[size_t(2 * k) + 1]);
}
BENCHMARK(FirstPaintWithItems)
    ->Apply(storeShapes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(startsPerSide(9));

// The start a user waits for: from the spawn to Today's rows on screen, its
// progress gone (the first frame may be the loading view), on a family's
// two stores of 100,000 as the service's pages leave them, busy and spread
// (BenchShapes.h), beside a small store of 1,000 that shows the busy one's
// day on its twenty islands, and beside the empty start, the four in
// turns. Each side's median to the rows and to its first frame; each
// store's ratio to the empty start, and each long store's to the small
// one, is the median of the turns' ratios, with their quartiles.
void StartToTodayRows(benchmark::State& state)
{
    const QStringList guest{QStringLiteral("--guest")};
    const BenchItems::Shape busy{100000, 100000, 0, 20, true};
    const BenchItems::Shape spread{100000, 0, 0, 20, true};
    const BenchItems::Shape small{1000, busy.doneToday, 0, busy.islands, true, busy.count};
    const std::vector<Side> sides{{&workspace(0), ProgramProfile::application(), guest},
                                  {&workspace(small), ProgramProfile::application(), guest},
                                  {&workspace(busy), ProgramProfile::application(), guest},
                                  {&workspace(spread), ProgramProfile::application(), guest}};
    const std::vector<Measured> measured = startInTurns(state, sides, &ProgramProfile::untilTodayRows, true);
    const std::string names[] = {"empty", "small", "busy", "spread"};
    const auto ratio = [&](const std::string& name, size_t base, size_t side) {
        const StartFigures turns = StartFigures::ratios(measured[base].exit, measured[side].exit);
        state.counters[name] = turns.median();
        state.counters[name + "_q1"] = turns.quantile(0.25);
        state.counters[name + "_q3"] = turns.quantile(0.75);
    };
    for (size_t s = 0; s < sides.size(); ++s) {
        state.counters[names[s] + "_rows_ms"] = measured[s].exit.median();
        state.counters[names[s] + "_frame_ms"] = measured[s].firstFrame.median();
        if (s > 0)
            ratio(names[s] + "_ratio", 0, s);
        if (s > 1)
            ratio(names[s] + "_small_ratio", 1, s);
    }
}
BENCHMARK(StartToTodayRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(startsPerSide(9));

// What follows the first frame: the longest stretch without the event
// loop in the next 500 ms, with items beside the empty workspace, each run
// of one beside a run of the other; with baseline programs, their own two
// in the same turns, every other turn in the reverse order. Each side's
// mean, median and worst; a baseline's named "base_", "base2_", ...
void SliceAfterFirstPaint(benchmark::State& state)
{
    constexpr int windowMs = 500;
    const BenchItems::Shape shape = BenchItems::shapeOf(state);
    const QStringList programs = baselinePrograms() + QStringList{ProgramProfile::application()};
    std::vector<Side> sides;
    for (const QString& program : programs) {
        sides.push_back({&workspace(0, 0, 0, 1, program), program, {QStringLiteral("--guest")}});
        sides.push_back({&workspace(shape, program), program, {QStringLiteral("--guest")}});
    }
    std::vector<StartFigures> slices(sides.size());
    size_t turn = 0;
    for (auto _ : state) {
        double last = 0;
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t s = turn % 2 == 0 ? k : sides.size() - 1 - k;
            const double slice = sides[s].profile->watch(sides[s].program, sides[s].arguments, windowMs)
                                     .longestSliceMilliseconds;
            slices[s].add(slice);
            if (s == sides.size() - 1)
                last = std::max(slice, 0.0);
        }
        state.SetIterationTime(last / 1e3);
        ++turn;
    }
    const auto mean = [](const StartFigures& figures) {
        double sum = 0;
        for (const double value : figures.values())
            sum += value;
        return figures.empty() ? 0 : sum / double(figures.values().size());
    };
    const auto worst = [](const StartFigures& figures) { return figures.quantile(1); };
    const auto name = [&state, &mean, &worst](const std::string& prefix, const StartFigures& none,
                                                const StartFigures& full) {
        state.counters[prefix + "empty_slice_ms"] = mean(none);
        state.counters[prefix + "items_slice_ms"] = mean(full);
        state.counters[prefix + "empty_median_ms"] = none.median();
        state.counters[prefix + "items_median_ms"] = full.median();
        state.counters[prefix + "empty_worst_ms"] = worst(none);
        state.counters[prefix + "items_worst_ms"] = worst(full);
        state.counters[prefix + "ratio"] = mean(none) > 0 ? mean(full) / mean(none) : 0;
    };
    const size_t mine = sides.size() - 2;
    name("", slices[mine], slices[mine + 1]);
    for (qsizetype k = 0; k + 1 < programs.size(); ++k)
        name(baselinePrefix(k), slices[size_t(2 * k)], slices[size_t(2 * k) + 1]);
}
BENCHMARK(SliceAfterFirstPaint)
    ->Apply(storeShapes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(startsPerSide(3));

void IdleMemoryAndProcessor(benchmark::State& state)
{
    using namespace std::chrono_literals;
    constexpr auto settled = 12s;
    constexpr auto pastFirstMinute = 75s;
    const int count = int(state.range(0));
    ProgramProfile& empty = workspace(0);
    ProgramProfile& full = workspace(count, 0, int(state.range(1)));
    for (auto _ : state) {
        const pid_t none = empty.start(ProgramProfile::application(), {QStringLiteral("--guest")});
        const pid_t items = full.start(ProgramProfile::application(), {QStringLiteral("--guest")});
        std::this_thread::sleep_for(settled);
        const ProgramProfile::Sample noneFirst = ProgramProfile::sample(none);
        const ProgramProfile::Sample itemsFirst = ProgramProfile::sample(items);
        std::this_thread::sleep_for(pastFirstMinute - settled);
        const ProgramProfile::Sample noneLast = ProgramProfile::sample(none);
        const ProgramProfile::Sample itemsLast = ProgramProfile::sample(items);
        ProgramProfile::stop(none);
        ProgramProfile::stop(items);
        state.SetIterationTime(std::chrono::duration<double>(pastFirstMinute).count());
        state.counters["empty_mb"] = noneLast.megabytes;
        state.counters["items_mb"] = itemsLast.megabytes;
        state.counters["kb_per_item"] = (itemsLast.megabytes - noneLast.megabytes) * 1024.0 / count;
        state.counters["empty_creep_mb"] = noneLast.megabytes - noneFirst.megabytes;
        state.counters["items_creep_mb"] = itemsLast.megabytes - itemsFirst.megabytes;
        state.counters["empty_idle_cpu_ms"] = noneLast.cpuMilliseconds - noneFirst.cpuMilliseconds;
        state.counters["items_idle_cpu_ms"] = itemsLast.cpuMilliseconds - itemsFirst.cpuMilliseconds;
    }
}
BENCHMARK(IdleMemoryAndProcessor)
    ->ArgNames({"items", "recentDays"})
    ->Args({10000, 0})
    ->Args({10000, 20})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// A guest workspace with the pixel world on, shown on Today or not, and a
// few hundred tasks (or `items` on `islands`): an empty one shows the first
// task's card on Today in the world's place. `answered`: the analytics
// question is answered, so no sheet comes up over Today.
ProgramProfile& worldWorkspace(bool onToday, bool answered = false, int items = 300, int islands = 1)
{
    static QHash<QString, std::shared_ptr<ProgramProfile>> made;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(onToday).arg(answered).arg(items).arg(islands);
    if (const auto found = made.constFind(key); found != made.cend())
        return **found;
    auto profile = std::make_shared<ProgramProfile>();
    profile->makeGuestWorkspace(ProgramProfile::application());
    profile->fillGuestItems(items, 5, 0, islands);
    QVariantMap behaviour{{QStringLiteral("worldOnToday"), onToday}};
    QVariantMap settings{{QStringLiteral("world.pixel.enabled"), true}, {QStringLiteral("prefs.behavior"), behaviour}};
    if (answered)
        settings.insert(QStringLiteral("analytics.consent.v1"), false);
    profile->writeSettings(settings);
    profile->run(ProgramProfile::application(), quitAfterStart);
    made.insert(key, profile);
    return *profile;
}

// The processor time of the program in `profile` over `measured`, once its
// start has settled; `display`: run on it, with the window made active.
double cpuMilliseconds(const ProgramProfile& profile, std::chrono::seconds measured,
                       const VirtualDisplay* display = nullptr)
{
    using namespace std::chrono_literals;
    const pid_t pid = profile.start(ProgramProfile::application(), {QStringLiteral("--guest")});
    if (display) {
        std::this_thread::sleep_for(6s);
        display->focusWindowOf(pid);
    }
    std::this_thread::sleep_for(display ? 6s : 12s);
    const ProgramProfile::Sample first = ProgramProfile::sample(pid);
    std::this_thread::sleep_for(measured);
    const ProgramProfile::Sample last = ProgramProfile::sample(pid);
    ProgramProfile::stop(pid);
    return last.cpuMilliseconds - first.cpuMilliseconds;
}

void WorldOnTodayProcessor(benchmark::State& state)
{
    using namespace std::chrono_literals;
    constexpr auto settled = 12s;
    constexpr auto measured = 20s;
    ProgramProfile& shown = worldWorkspace(true);
    ProgramProfile& hidden = worldWorkspace(false);
    for (auto _ : state) {
        const pid_t world = shown.start(ProgramProfile::application(), {QStringLiteral("--guest")});
        const pid_t none = hidden.start(ProgramProfile::application(), {QStringLiteral("--guest")});
        std::this_thread::sleep_for(settled);
        const ProgramProfile::Sample worldFirst = ProgramProfile::sample(world);
        const ProgramProfile::Sample noneFirst = ProgramProfile::sample(none);
        std::this_thread::sleep_for(measured);
        const ProgramProfile::Sample worldLast = ProgramProfile::sample(world);
        const ProgramProfile::Sample noneLast = ProgramProfile::sample(none);
        ProgramProfile::stop(world);
        ProgramProfile::stop(none);
        const double seconds = std::chrono::duration<double>(measured).count();
        state.SetIterationTime(seconds);
        const double worldMs = worldLast.cpuMilliseconds - worldFirst.cpuMilliseconds;
        const double noneMs = noneLast.cpuMilliseconds - noneFirst.cpuMilliseconds;
        state.counters["world_cpu_ms"] = worldMs;
        state.counters["hidden_cpu_ms"] = noneMs;
        // Shares of one core over the measured time.
        state.counters["world_core_pct"] = worldMs / (seconds * 10);
        state.counters["hidden_core_pct"] = noneMs / (seconds * 10);
    }
}
BENCHMARK(WorldOnTodayProcessor)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The same with the window active and nothing over Today: the figure of
// the world's own frames, with a few hundred tasks and with a store of
// 10,000 on one island and on twenty, and of 100,000 on twenty ({items,
// islands}).
void WorldOnTodayActiveProcessor(benchmark::State& state)
{
    using namespace std::chrono_literals;
    constexpr auto measured = 20s;
    const VirtualDisplay display;
    if (!display.isRunning()) {
        state.SkipWithError("no X server of the benchmark's own (Xvfb, X11)");
        return;
    }
    ProgramProfile& shown = worldWorkspace(true, true, int(state.range(0)), int(state.range(1)));
    ProgramProfile& hidden = worldWorkspace(false, true, int(state.range(0)), int(state.range(1)));
    shown.setDisplay(display.name());
    hidden.setDisplay(display.name());
    for (auto _ : state) {
        const double worldMs = cpuMilliseconds(shown, measured, &display);
        const double noneMs = cpuMilliseconds(hidden, measured, &display);
        const double seconds = std::chrono::duration<double>(measured).count();
        state.SetIterationTime(seconds);
        state.counters["world_cpu_ms"] = worldMs;
        state.counters["hidden_cpu_ms"] = noneMs;
        state.counters["world_core_pct"] = worldMs / (seconds * 10);
        state.counters["hidden_core_pct"] = noneMs / (seconds * 10);
    }
}
BENCHMARK(WorldOnTodayActiveProcessor)
    ->ArgNames({"items", "islands"})
    ->Args({300, 1})
    ->Args({10000, 1})
    ->Args({10000, 20})
    ->Args({100000, 20})
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The drawn figures on Today with the window active and the pixel world
// off: the guest's family card and its mascot (items made on the last days
// bring it), which move for as long as they are shown, beside the same
// program with the mascot hidden (no items of the last days, so no card),
// and with animations off, where they stand still; the three in one run.
ProgramProfile& figuresWorkspace(int recentDays)
{
    static QHash<int, std::shared_ptr<ProgramProfile>> made;
    if (const auto found = made.constFind(recentDays); found != made.cend())
        return **found;
    auto profile = std::make_shared<ProgramProfile>();
    profile->makeGuestWorkspace(ProgramProfile::application());
    profile->fillGuestItems(300, 5, recentDays);
    profile->writeSettings({{QStringLiteral("world.pixel.enabled"), false},
                            {QStringLiteral("analytics.consent.v1"), false}});
    profile->run(ProgramProfile::application(), quitAfterStart);
    made.insert(recentDays, profile);
    return *profile;
}

void FiguresOnTodayActiveProcessor(benchmark::State& state)
{
    using namespace std::chrono_literals;
    constexpr auto measured = 20s;
    const VirtualDisplay display;
    if (!display.isRunning()) {
        state.SkipWithError("no X server of the benchmark's own (Xvfb, X11)");
        return;
    }
    ProgramProfile& withMascot = figuresWorkspace(20);
    ProgramProfile& withoutMascot = figuresWorkspace(0);
    withMascot.setDisplay(display.name());
    withoutMascot.setDisplay(display.name());
    for (auto _ : state) {
        const double movingMs = cpuMilliseconds(withMascot, measured, &display);
        const double hiddenMs = cpuMilliseconds(withoutMascot, measured, &display);
        qputenv("ZAZOR_ANIMATIONS", "0");
        const double stillMs = cpuMilliseconds(withMascot, measured, &display);
        qunsetenv("ZAZOR_ANIMATIONS");
        const double seconds = std::chrono::duration<double>(measured).count();
        state.SetIterationTime(seconds);
        state.counters["moving_cpu_ms"] = movingMs;
        state.counters["hidden_cpu_ms"] = hiddenMs;
        state.counters["still_cpu_ms"] = stillMs;
        state.counters["moving_core_pct"] = movingMs / (seconds * 10);
        state.counters["hidden_core_pct"] = hiddenMs / (seconds * 10);
        state.counters["still_core_pct"] = stillMs / (seconds * 10);
        // What the moving mascot costs beyond the program without it.
        state.counters["mascot_core_pct"] = (movingMs - hiddenMs) / (seconds * 10);
    }
}
BENCHMARK(FiguresOnTodayActiveProcessor)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace start_bench
