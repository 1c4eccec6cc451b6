#include "DozudOru/settings/ReminderScheduler.h"
#include "bench/BenchApplication.h"
#include "platform/notifications/FreedesktopNotificationCenter.h"
#include "testing/InMemoryNotificationCenter.h"
#include "store/LocalStore.h"
#include "testing/ManualClock.h"

#include <QtCore/QElapsedTimer>
#include <QtDBus/QDBusConnection>

#include <benchmark/benchmark.h>

#include <memory>

namespace reminder_bench {

constexpr int itemCount = 10000;
constexpr int remindingCount = 60;

// A notification service of the benchmark's own on the session bus; used
// only under a private bus (ZAZOR_PRIVATE_BUS=1, as under dbus-run-session),
// else the notifications stay in memory.
class FakeBus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public Q_SLOTS:
    uint Notify(const QString&, uint, const QString&, const QString&, const QString&, const QStringList&,
                const QVariantMap&, int)
    {
        return ++calls;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

public:
    uint calls = 0;
};

// Ten thousand open items of which sixty remind within the day; a third of
// the rest remind a month or more ahead, the others not at all.
struct Fixture {
    ManualClock clock;
    std::unique_ptr<LocalStore> store = LocalStore::open();
    FakeBus bus;
    std::unique_ptr<NotificationCenter> center;
    std::unique_ptr<ReminderScheduler> scheduler;
    bool onBus = false;

    Fixture()
    {
        benchApplication();
        if (qgetenv("ZAZOR_PRIVATE_BUS") == "1") {
            QDBusConnection session = QDBusConnection::sessionBus();
            onBus = session.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &bus,
                                           QDBusConnection::ExportAllSlots)
                    && session.registerService(QStringLiteral("org.freedesktop.Notifications"));
        }
        if (onBus) {
            center = std::make_unique<FreedesktopNotificationCenter>();
        } else {
            auto memory = std::make_unique<InMemoryNotificationCenter>();
            memory->setAuthorization(NotificationCenter::Authorization::authorized);
            center = std::move(memory);
        }
        const QDateTime now = clock.now();
        for (int i = 0; i < itemCount; ++i)
            store->upsertItem(item(i, now));
        scheduler = std::make_unique<ReminderScheduler>(*store, QStringLiteral("me"), *center, clock);
    }

    static Item item(int i, const QDateTime& now, qint64 version = 1)
    {
        Item made;
        made.id = QStringLiteral("i%1").arg(i);
        made.spaceId = QStringLiteral("s%1").arg(i % 20);
        made.title = QStringLiteral("Task %1").arg(i);
        made.status = ItemStatus::open;
        // A later version moves the reminder a little, so that each change
        // is one the plan must follow.
        if (i < remindingCount)
            made.remindAt = now.addSecs(3600 + i * 600 + version % 300);
        else if (i % 3 == 0)
            made.remindAt = now.addDays(30 + i % 200);
        made.createdBy = QStringLiteral("me");
        made.createdAt = made.updatedAt = now.addDays(-1);
        made.version = version;
        return made;
    }

    // Runs the event loop until the scheduler has submitted `passes`,
    // timing the longest single turn of it.
    qint64 settle(quint64 passes)
    {
        qint64 longest = 0;
        QElapsedTimer turn;
        for (int spins = 0; scheduler->passesSubmitted() < passes && spins < 10000; ++spins) {
            turn.start();
            QCoreApplication::processEvents();
            longest = std::max(longest, turn.nsecsElapsed());
        }
        return longest;
    }
};

Fixture& fixture()
{
    static Fixture* made = new Fixture;
    return *made;
}

}  // namespace reminder_bench

// The baseline: the plan alone, the earliest reminding items read through
// the store's index.
static void ReminderPlanAlone(benchmark::State& state)
{
    reminder_bench::Fixture& f = reminder_bench::fixture();
    const QDateTime now = f.clock.now();
    for (auto _ : state) {
        const QList<Item> items = f.store->itemsToRemind(now, ReminderScheduler::planLimit);
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(ReminderPlanAlone)->Unit(benchmark::kMillisecond);

// One whole pass: the plan, the permission asked of the notification
// service, the old requests withdrawn and sixty submitted. The longest turn
// of the event loop (the pass's synchronous start included) is what the
// interface waits for at most.
static void ReminderWholePass(benchmark::State& state)
{
    reminder_bench::Fixture& f = reminder_bench::fixture();
    qint64 longest = 0;
    QElapsedTimer start;
    for (auto _ : state) {
        const quint64 target = f.scheduler->passesSubmitted() + 1;
        start.start();
        f.scheduler->rescheduleNow();
        longest = std::max(longest, start.nsecsElapsed());
        longest = std::max(longest, f.settle(target));
    }
    state.counters["longestStepMs"] = double(longest) / 1e6;
    state.counters["onBus"] = f.onBus ? 1 : 0;
}
BENCHMARK(ReminderWholePass)->Unit(benchmark::kMillisecond);

// The baseline of the burst below: the same hundred writes to a store of
// the same ten thousand items that no scheduler follows.
static void ReminderChangesStoreOnly(benchmark::State& state)
{
    reminder_bench::fixture();
    ManualClock clock;
    static LocalStore* plain = [&clock] {
        std::unique_ptr<LocalStore> made = LocalStore::open();
        for (int i = 0; i < reminder_bench::itemCount; ++i)
            made->upsertItem(reminder_bench::Fixture::item(i, clock.now()));
        return made.release();
    }();
    // Versions only grow, across the runs of the benchmark too: an older
    // one would change nothing.
    static qint64 version = 10;
    for (auto _ : state) {
        ++version;
        for (int i = 0; i < 100; ++i)
            plain->upsertItem(reminder_bench::Fixture::item(i % reminder_bench::remindingCount, clock.now(), version * 100 + i));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(ReminderChangesStoreOnly)->Unit(benchmark::kMillisecond);

// A hundred quick changes of reminding items, gathered into one pass.
static void ReminderRapidChanges(benchmark::State& state)
{
    reminder_bench::Fixture& f = reminder_bench::fixture();
    f.scheduler->start();
    f.settle(f.scheduler->passesSubmitted() + 1);
    static qint64 version = 10;
    qint64 longest = 0;
    double passes = 0;
    QElapsedTimer step;
    for (auto _ : state) {
        const quint64 before = f.scheduler->passesStarted();
        const QDateTime now = f.clock.now();
        ++version;
        step.start();
        for (int i = 0; i < 100; ++i)
            f.store->upsertItem(reminder_bench::Fixture::item(i % reminder_bench::remindingCount, now, version * 100 + i));
        longest = std::max(longest, step.nsecsElapsed() / 100);
        // The store's change signals arrive on the next turn; the pause is
        // then cut short rather than waited for.
        step.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, step.nsecsElapsed());
        const quint64 submitted = f.scheduler->passesSubmitted();
        f.scheduler->flushChanges();
        longest = std::max(longest, f.settle(submitted + 1));
        passes += double(f.scheduler->passesStarted() - before);
    }
    state.counters["passesPerBurst"] = passes / double(state.iterations());
    state.counters["longestStepMs"] = double(longest) / 1e6;
}
BENCHMARK(ReminderRapidChanges)->Unit(benchmark::kMillisecond);

#include "ReminderBench.moc"
