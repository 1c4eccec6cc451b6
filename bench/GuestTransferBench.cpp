/*
 * Fills a local store with a made guest workspace, then times two passes over it: LocalTransfer
 * turning it into resources, and a plain read of its spaces and items. Each benchmark seeds a
 * store of its own before its loop, so seeding is not timed. Both passes cover the same islands
 * and tasks and report the same piece count, so the difference in time is what building the pieces
 * adds.
 */
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "store/workspace/LocalTransfer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

// Moving a large guest workspace into an account: 50 islands and 5,000
// tasks. Building the upload pieces (each object read, trimmed of what the
// account decides and encoded as its JSON body) beside only reading the
// same rows from the store, the floor any transfer pays.
namespace guest_transfer_bench {

constexpr int islands = 50;
constexpr int tasks = 5000;
// Stands as owner of every island, and as creator and assignee of every task; LocalTransfer is
// given the same id.
const QString guest = QStringLiteral("guest-bench");

std::unique_ptr<LocalStore> seeded()
{
    std::unique_ptr<LocalStore> store = LocalStore::open();
    QList<Space> spaces;
    for (int i = 0; i < islands; ++i) {
        // Only the first island is personal; the other 49 are of kind home.
        spaces.append(Space::fromJson(QJsonObject{{"id", QStringLiteral("space-%1").arg(i)},
                                                  {"owner", QJsonObject{{"kind", "user"}, {"id", guest}}},
                                                  {"kind", i == 0 ? "personal" : "home"},
                                                  {"name", QStringLiteral("Island %1").arg(i)},
                                                  {"modules", QJsonArray{"tasks"}},
                                                  {"encMode", "standard"},
                                                  {"keyEpoch", 1},
                                                  {"memberScope", "inherit"}}));
    }
    // Saved before the tasks, so every spaceId below names an island that the store has already
    // been given.
    store->saveSpaces(spaces);
    for (int i = 0; i < tasks; ++i) {
        // The number is padded to five digits, as in item-00042, so ids sort as text in the order
        // of their numbers. The remainder spreads the tasks evenly, 100 to an island. Every tenth
        // task has a longer note and the rest an empty one; every third is done, 1,667 in all.
        store->upsertItem(Item::fromJson(QJsonObject{{"id", QStringLiteral("item-%1").arg(i, 5, 10, QLatin1Char('0'))},
                                                     {"spaceId", QStringLiteral("space-%1").arg(i % islands)},
                                                     {"type", "task"},
                                                     {"title", QStringLiteral("Task number %1 to carry over").arg(i)},
                                                     {"notes", i % 10 == 0 ? QStringLiteral("A longer note for this task") : QString()},
                                                     {"status", i % 3 == 0 ? "done" : "open"},
                                                     {"createdBy", guest},
                                                     {"assigneeId", guest},
                                                     {"createdAt", "2025-03-01T08:00:00.000Z"},
                                                     {"updatedAt", "2025-03-01T08:00:00.000Z"},
                                                     {"version", 3}}));
    }
    return store;
}

void BM_GuestTransferPieces(benchmark::State& state)
{
    const std::unique_ptr<LocalStore> store = seeded();
    // Holds a plain pointer to the store, which is declared first and so outlives it.
    const LocalTransfer transfer{store.get(), guest};
    qint64 bytes = 0;
    for (auto _ : state) {
        const QList<LocalTransfer::Resource> pieces = transfer.resources();
        // Reset in each pass, so the counter after the loop shows the size of one transfer and not
        // the sum over all iterations.
        bytes = 0;
        for (const LocalTransfer::Resource& piece : pieces)
            bytes += piece.body.size();
        benchmark::DoNotOptimize(bytes);
    }
    // Taken from the constants, 5,050, and not from the length of the resource list.
    state.counters["pieces"] = islands + tasks;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GuestTransferPieces)->Unit(benchmark::kMillisecond);

// Baseline: the same islands and tasks read and decoded, nothing encoded.
void BM_GuestTransferReadRowsBaseline(benchmark::State& state)
{
    const std::unique_ptr<LocalStore> store = seeded();
    for (auto _ : state) {
        const QList<Space> spaces = store->spaces();
        const QList<Item> items = store->items(LocalStore::Filter::all());
        // The sizes keep both reads from being optimised away; adding them costs next to nothing
        // beside the reads.
        benchmark::DoNotOptimize(spaces.size() + items.size());
    }
    state.counters["pieces"] = islands + tasks;
}
BENCHMARK(BM_GuestTransferReadRowsBaseline)->Unit(benchmark::kMillisecond);

}  // namespace guest_transfer_bench
