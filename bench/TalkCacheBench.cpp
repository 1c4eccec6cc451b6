/*
 * Measures how much time TalkCache adds to reading chats over querying its tables directly. A
 * store shared by both benchmarks is filled through TalkCache from generated JSON, so the raw
 * queries and the cache calls read the same saved rows. Each iteration times the raw pass and then
 * the cached pass, and only the cached time is handed to the benchmark as its manual time. The raw
 * total comes out through the counters that report sets after the loop.
 */
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/TalkListRules.h"
#include "api/client/Json.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

// The chat cache at scale: a chat list of 2,000 threads read and put in
// its sections, and 10,000 messages of one thread read page by page, each
// beside the plain SQLite read of the same rows with the same JSON decoding
// of each payload, measured in the same iterations; the ratio is the figure
// to watch.
namespace talk_cache_bench {

using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

constexpr int threads = 2000;
constexpr int messages = 10000;
constexpr int page = 50;
// messageJson writes this same id literally into its payloads, so the two change together.
const QString threadId = QStringLiteral("t-big");

// The index decides the variety: thread 250 is "direct" (250 % 4 = 2), has 1 unread and is pinned
// with 250, as every 250th thread is, which makes 8 pinned among 2,000. Each arg call fills the
// lowest marker left, so the calls must keep the order of the numbers.
QByteArray threadJson(int i)
{
    const char* kinds[] = {"circle", "space", "direct", "group"};
    return QStringLiteral(R"({"id":"t%1","kind":"%2","title":"Chat number %1","members":[{"id":"u1","name":"Ann"},
        {"id":"u2","name":"Bob"}],"lastSeq":%1,"readSeq":%1,"unread":%3,"muted":false,"canWrite":true,
        "canCall":true,"updatedAt":"2025-03-01T10:00:00Z"%4,"lastMessage":{"id":"m%1","threadId":"t%1","seq":%1,
        "authorId":"u2","authorName":"Bob","text":"The last message of chat %1","createdAt":"2025-03-01T10:00:00Z"}})")
        .arg(i)
        .arg(QLatin1String(kinds[i % 4]))
        .arg(i % 3)
        .arg(i % 250 == 0 ? QStringLiteral(R"(,"pin":%1)").arg(i) : QString())
        .toUtf8();
}

// Every message has the same createdAt, so seq alone tells their order.
QByteArray messageJson(int seq)
{
    return QStringLiteral(R"({"id":"m%1","threadId":"t-big","seq":%1,"authorId":"u%2","authorName":"Member %2",
        "text":"Message %1 of a long conversation, with a few more words in it","createdAt":"2025-03-01T10:00:00Z"})")
        .arg(seq)
        .arg(seq % 4)
        .toUtf8();
}

struct Fixture {
    std::unique_ptr<LocalStore> store = LocalStore::open();

    Fixture()
    {
        TalkCache::ListHistory list;
        list.savedAt = QDateTime::currentDateTimeUtc();
        list.config = Components::Schemas::TalkConfig::fromJson(JsonReader::parse(
            R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
                "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})"));
        for (int i = 0; i < threads; ++i)
            list.threads.append(TalkThread::fromJson(JsonReader::parse(threadJson(i))));
        TalkCache::saveList(*store, list);
        TalkCache::History history{QDateTime::currentDateTimeUtc(), list.threads.first(), {}};
        for (int seq = 1; seq <= messages; ++seq)
            history.messages.append(TalkMessage::fromJson(JsonReader::parse(messageJson(seq))));
        TalkCache::saveHistory(*store, threadId, history);
    }
};

// Built on the first call and never destroyed. Both benchmarks call it ahead of their loops, which
// keeps the filling out of the measured times.
Fixture& fixture()
{
    static Fixture& made = *new Fixture;
    return made;
}

template <class F> double timed(F work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Takes totals in milliseconds and must run after the loop, when the iteration count is final.
// Totals of 40 raw and 60 cached over 10 iterations give 4, 6 and a ratio of 1.5.
void report(benchmark::State& state, double raw, double cached)
{
    const double runs = double(state.iterations());
    state.counters["sqlite_json_ms"] = raw / runs;
    state.counters["cache_ms"] = cached / runs;
    state.counters["ratio"] = raw > 0 ? cached / raw : 0;
}

void TalkChatListFromCache(benchmark::State& state)
{
    LocalStore& store = *fixture().store;
    double raw = 0;
    double cached = 0;
    for (auto _ : state) {
        raw += timed([&] {
            const int rows = store.database().read([](SqliteTransaction& tx) {
                int count = 0;
                for (SqliteQuery query = tx.query("SELECT payload FROM talk_list_thread ORDER BY position");
                     query.next();) {
                    const TalkThread thread = TalkThread::fromJson(JsonReader::parse(query.blob(0)));
                    // Counting by a decoded field gives the decoding a result that is used, so it
                    // can't be optimized away.
                    count += thread.id.isEmpty() ? 0 : 1;
                }
                return count;
            });
            benchmark::DoNotOptimize(rows);
        });
        // Sorting into sections is timed here but has no counterpart in the raw pass, so the ratio
        // includes it.
        const double one = timed([&] {
            const auto list = TalkCache::list(store);
            benchmark::DoNotOptimize(TalkListRules::sections(list->threads, QStringLiteral("all")));
        });
        cached += one;
        // The benchmark expects seconds, while timed answers milliseconds.
        state.SetIterationTime(one / 1e3);
    }
    report(state, raw, cached);
}
BENCHMARK(TalkChatListFromCache)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void TalkMessagesPageByPage(benchmark::State& state)
{
    LocalStore& store = *fixture().store;
    double raw = 0;
    double cached = 0;
    for (auto _ : state) {
        raw += timed([&] {
            // One above the highest seq, because the query's bound is strict: the first page is
            // 10000 down to 9951, the next starts at 9950.
            qint64 before = messages + 1;
            for (;;) {
                const qint64 lowest = store.database().read([&](SqliteTransaction& tx) {
                    // Stays -1 when the page has no rows, which ends the loop; otherwise the
                    // descending order leaves the page's lowest seq here.
                    qint64 seq = -1;
                    for (SqliteQuery query = tx.query("SELECT seq, payload FROM talk_message WHERE threadId = ?"
                                                      " AND seq < ? ORDER BY seq DESC LIMIT ?",
                                                      threadId, before, page);
                         query.next();) {
                        seq = query.integer(0);
                        benchmark::DoNotOptimize(TalkMessage::fromJson(JsonReader::parse(query.blob(1))));
                    }
                    return seq;
                });
                if (lowest < 0)
                    break;
                before = lowest;
            }
        });
        const double one = timed([&] {
            // Empty for the first page, as there is no earlier page to continue from.
            std::optional<qint64> before;
            for (;;) {
                const QList<TalkMessage> rows = TalkCache::messages(store, threadId, before, page);
                if (rows.isEmpty())
                    break;
                // Relies on the page's first row having its lowest seq, unlike the raw query,
                // where that is the last row.
                before = rows.first().seq;
            }
        });
        cached += one;
        state.SetIterationTime(one / 1e3);
    }
    report(state, raw, cached);
}
BENCHMARK(TalkMessagesPageByPage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace talk_cache_bench
