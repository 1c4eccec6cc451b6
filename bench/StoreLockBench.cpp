#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Two programs writing one store file, each committing back to back for a
// few seconds: the longest single write of either, the largest the
// write-ahead log grew, and the writes made. Each waits for the other's lock
// (and its checkpointer's) in turns at writing the file (SqliteWriteTurn) in
// front of the store's wait, with the store's wait alone
// (SqliteDatabase::waitForLock), or with SQLite's own busy wait, whose pause
// grows to a tenth of a second. Each program is a child process of the
// benchmark.
namespace store_lock_bench {

constexpr int writingSeconds = 4;
constexpr int programs = 2;

// Between two looks at the log's size.
constexpr int writesPerLook = 64;

struct Run {
    double longestMs = 0;
    qint64 logBytes = 0;
    qint64 writes = 0;
};

qint64 fileSize(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 ? qint64(status.st_size) : 0;
}

// Commits one value of about a page under one of a few keys, as the store's
// meta writes do, and answers the longest commit in milliseconds.
Run writeAsProgram(const QString& path, SqliteDatabase::LockWait wait, int program)
{
    SqliteDatabase::setLockWait(wait);
    auto store = LocalStore::open(path);
    const QString value = QString(3000, QLatin1Char('a' + program));
    const QByteArray log = path.toUtf8() + "-wal";
    Run run;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(writingSeconds);
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
        const auto started = std::chrono::steady_clock::now();
        store->setMeta(QStringLiteral("k%1-%2").arg(program).arg(n % 50), value + QString::number(n));
        run.longestMs = std::max(
            run.longestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        ++run.writes;
        if (n % writesPerLook == 0)
            run.logBytes = std::max(run.logBytes, fileSize(log));
    }
    return run;
}

// The longest single write of any of the programs, in milliseconds, the
// largest log either saw, and the writes of both.
Run longestOfPrograms(SqliteDatabase::LockWait wait)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zazor-u1.sqlite"));
    LocalStore::open(path)->setMeta(QStringLiteral("k"), QStringLiteral("v"));
    std::vector<std::pair<pid_t, int>> children;
    for (int program = 0; program < programs; ++program) {
        int ends[2];
        if (pipe(ends) != 0)
            return {-1, -1, -1};
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            const Run run = writeAsProgram(path, wait, program);
            (void)!write(ends[1], &run, sizeof run);
            _exit(0);
        }
        close(ends[1]);
        children.push_back({child, ends[0]});
    }
    Run all;
    for (const auto& [child, end] : children) {
        Run each{-1, -1, -1};
        (void)!read(end, &each, sizeof each);
        close(end);
        waitpid(child, nullptr, 0);
        all.longestMs = std::max(all.longestMs, each.longestMs);
        all.logBytes = std::max(all.logBytes, each.logBytes);
        all.writes += each.writes;
    }
    return all;
}

}  // namespace store_lock_bench

using namespace store_lock_bench;

// range(0): 0 SQLite's own wait, 1 the store's wait alone, 2 turns in front
// of it. The time of an iteration is its longest write; worst_ms the longest
// of all, log_mb the largest log of all, writes the mean writes of a run.
static void TwoProgramsWritingOneFile(benchmark::State& state)
{
    constexpr SqliteDatabase::LockWait waits[] = {SqliteDatabase::LockWait::sqlite, SqliteDatabase::LockWait::store,
                                                  SqliteDatabase::LockWait::turns};
    constexpr const char* labels[] = {"SQLite's busy wait", "the store's wait", "turns and the store's wait"};
    const auto wait = waits[state.range(0)];
    std::vector<double> longest;
    qint64 logBytes = 0;
    qint64 writes = 0;
    for (auto _ : state) {
        const Run run = longestOfPrograms(wait);
        longest.push_back(run.longestMs);
        logBytes = std::max(logBytes, run.logBytes);
        writes += run.writes;
        state.SetIterationTime(run.longestMs / 1000);
    }
    state.counters["worst_ms"] = *std::max_element(longest.begin(), longest.end());
    state.counters["log_mb"] = double(logBytes) / (1 << 20);
    state.counters["writes"] = double(writes) / double(longest.size());
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(TwoProgramsWritingOneFile)->DenseRange(0, 2)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// One program writing alone, as above: the time of one write, with turns or
// without (range(0) as above, 1 or 2).
static void OneProgramWriting(benchmark::State& state)
{
    const auto wait = state.range(0) == 2 ? SqliteDatabase::LockWait::turns : SqliteDatabase::LockWait::store;
    SqliteDatabase::setLockWait(wait);
    QTemporaryDir dir;
    auto store = LocalStore::open(dir.filePath(QStringLiteral("zazor-u1.sqlite")));
    const QString value(3000, QLatin1Char('a'));
    int n = 0;
    for (auto _ : state) {
        store->setMeta(QStringLiteral("k%1").arg(n % 50), value + QString::number(n));
        ++n;
    }
    SqliteDatabase::setLockWait(SqliteDatabase::LockWait::turns);
    state.SetLabel(wait == SqliteDatabase::LockWait::turns ? "turns" : "no turns");
}
BENCHMARK(OneProgramWriting)->DenseRange(1, 2)->MinTime(2)->Unit(benchmark::kMicrosecond);
