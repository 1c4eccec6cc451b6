#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Two programs writing one store file, each committing back to back for a
// few seconds: the longest single write of either. Each waits for the
// other's lock (and its checkpointer's) with the store's wait
// (SqliteDatabase::waitForLock) or, the baseline, with SQLite's own busy
// wait, whose pause grows to a tenth of a second. Each program is a child
// process of the benchmark.
namespace store_lock_bench {

constexpr int writingSeconds = 4;
constexpr int programs = 2;

// Commits one value of about a page under one of a few keys, as the store's
// meta writes do, and answers the longest commit in milliseconds.
double writeAsProgram(const QString& path, SqliteDatabase::LockWait wait, int program)
{
    SqliteDatabase::setLockWait(wait);
    auto store = LocalStore::open(path);
    const QString value = QString(3000, QLatin1Char('a' + program));
    double longest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(writingSeconds);
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
        const auto started = std::chrono::steady_clock::now();
        store->setMeta(QStringLiteral("k%1-%2").arg(program).arg(n % 50), value + QString::number(n));
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    return longest;
}

// The longest single write of any of the programs, in milliseconds.
double longestOfPrograms(SqliteDatabase::LockWait wait)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zazor-u1.sqlite"));
    LocalStore::open(path)->setMeta(QStringLiteral("k"), QStringLiteral("v"));
    std::vector<std::pair<pid_t, int>> children;
    for (int program = 0; program < programs; ++program) {
        int ends[2];
        if (pipe(ends) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            const double longest = writeAsProgram(path, wait, program);
            (void)!write(ends[1], &longest, sizeof longest);
            _exit(0);
        }
        close(ends[1]);
        children.push_back({child, ends[0]});
    }
    double longest = 0;
    for (const auto& [child, end] : children) {
        double each = -1;
        (void)!read(end, &each, sizeof each);
        close(end);
        waitpid(child, nullptr, 0);
        longest = std::max(longest, each);
    }
    return longest;
}

}  // namespace store_lock_bench

using namespace store_lock_bench;

// range(0): 0 SQLite's own wait (the baseline), 1 the store's. The time of
// an iteration is its longest write; worst_ms the longest of all.
static void TwoProgramsWritingOneFile(benchmark::State& state)
{
    const auto wait = state.range(0) == 0 ? SqliteDatabase::LockWait::sqlite : SqliteDatabase::LockWait::store;
    std::vector<double> longest;
    for (auto _ : state) {
        longest.push_back(longestOfPrograms(wait));
        state.SetIterationTime(longest.back() / 1000);
    }
    state.counters["worst_ms"] = *std::max_element(longest.begin(), longest.end());
    state.SetLabel(wait == SqliteDatabase::LockWait::sqlite ? "SQLite's busy wait" : "the store's wait");
}
BENCHMARK(TwoProgramsWritingOneFile)->DenseRange(0, 1)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
