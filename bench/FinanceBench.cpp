/*
 * Builds JSON bodies and an outbox of fixed size, then times work on them with its own stopwatch
 * inside the benchmark loop. The element builders feed list, list feeds the two body builders, and
 * decodeBeside runs a bare parse and a typed decode of one body in each iteration, reporting
 * averages and their ratio as counters. The outbox benchmark follows the same pattern with a write
 * and a read of its own text. The inputs are static locals, made on the first call of a benchmark
 * function and reused by later calls.
 */
#include "api/client/Json.h"
#include "api/finance/FinanceOutbox.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>

#include <benchmark/benchmark.h>

// The finance answers at scale: an overview of 500 accounts, 1,000
// categories and 200 institutions, and a page of 200 operations, decoded
// into their records beside QJsonDocument::fromJson of the same bytes in the
// same iterations (the ratio is the figure to watch; the goal is at most 3);
// and an outbox of 1,000 entries written and read back.
namespace finance_bench {

const char* const at = "2026-03-01T10:00:00.000Z";

QByteArray account(int i)
{
    // One arg call fills every %1, so the id, the name and the version share the index. The
    // remainder keeps institutionId within the 200 institutions of the overview: account 437
    // points at inst37. The balance is the lowest signed 128-bit value, -2^127, so the decoder
    // also meets an amount at the edge of that range.
    return QStringLiteral(R"({"id":"acc%1","name":"Account %1","kind":"card","institutionId":"inst%2",
        "assets":[{"code":"KZT","opening":"150000"},{"code":"USDT@TRC20","opening":"1000000000000000000"}],
        "balances":[{"code":"KZT","amount":"-170141183460469231731687303715884105728"}],"archived":false,
        "cards":["4242"],"autoSource":"bank_push","version":%1,"updatedAt":"%3"})")
        .arg(i)
        .arg(i % 200)
        .arg(QLatin1String(at))
        .toUtf8();
}

QByteArray category(int i)
{
    // Integer division gives ten neighbours one parent: categories 570 to 579 all name cat57. With
    // 1,000 categories the parents are cat0 to cat99, which are all in the list.
    return QStringLiteral(R"({"id":"cat%1","parentId":"cat%2","name":"Category %1","kind":"expense","icon":"cart",
        "origin":"import","archived":false,"version":%1,"updatedAt":"%3"})")
        .arg(i)
        .arg(i / 10)
        .arg(QLatin1String(at))
        .toUtf8();
}

QByteArray institution(int i)
{
    return QStringLiteral(R"({"id":"inst%1","name":"Bank %1","country":"KZ","kind":"bank","color":"#f14635"})")
        .arg(i)
        .toUtf8();
}

QByteArray operation(int i)
{
    return QStringLiteral(R"({"id":"op%1","kind":"transfer","status":"actual","at":"%2",
        "from":{"accountId":"acc1","asset":"KZT","amount":"-150000"},
        "to":{"accountId":"acc2","asset":"USDT@TRC20","amount":"292968750000000000"},"rate":"0.0019531",
        "fee":{"accountId":"acc1","asset":"KZT","amount":"300"},"categoryId":"cat%1","objectIds":["o1"],
        "tags":["work"],"note":"Operation %1","source":"bank_push","needsReview":false,"version":%1,"updatedAt":"%2"})")
        .arg(i)
        .arg(QLatin1String(at))
        .toUtf8();
}

template <class Element> QByteArray list(int count, Element element)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before every element but the first, so a count of 0 gives [] and a count
        // of 2 gives [x,y], with no trailing comma to break the JSON.
        if (i)
            out += ',';
        out += element(i);
    }
    return out + "]";
}

QByteArray overviewBytes()
{
    // list adds the brackets itself, so the literals between the calls carry only keys and commas.
    return R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":)" + list(500, account)
        + R"(,"categories":)" + list(1000, category) + R"(,"objects":[],"institutions":)" + list(200, institution)
        + "}";
}

QByteArray pageBytes()
{
    return R"({"items":)" + list(200, operation) + R"(,"nextCursor":"n2"})";
}

template <class F> double timed(F work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Whole nanoseconds become fractional milliseconds: 2,500,000 ns gives 2.5. The result of work
    // is not passed on, so callers hand it to DoNotOptimize inside the lambda.
    return timer.nsecsElapsed() / 1e6;
}

// Each iteration parses the bytes alone, then decodes them into records.
template <class Record> void decodeBeside(benchmark::State& state, const QByteArray& bytes)
{
    double parse = 0;
    double decode = 0;
    for (auto _ : state) {
        // The parse and the decode run back to back on the same bytes, so a slow spell of the
        // machine tends to weigh on both sides of the ratio.
        parse += timed([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes).object().size()); });
        decode += timed([&] { benchmark::DoNotOptimize(JsonReader::decode<Record>(bytes)); });
    }
    const double runs = double(state.iterations());
    state.counters["fromJson_ms"] = parse / runs;
    state.counters["records_ms"] = decode / runs;
    // The totals can be divided directly, since both cover the same number of runs: 12 ms of
    // decoding over 4 ms of parsing gives 3. A parse total of 0 reports 0 instead of dividing by
    // it.
    state.counters["ratio"] = parse > 0 ? decode / parse : 0;
    // The body counts once per iteration while the benchmark's clock spans both passes, so the
    // throughput shown is that of parse and decode together.
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

void FinanceOverviewDecode(benchmark::State& state)
{
    // The library may call this function several times while it settles on an iteration count; the
    // static keeps the body from being built again each time.
    static const QByteArray bytes = overviewBytes();
    decodeBeside<Components::Schemas::FinanceOverview>(state, bytes);
}
BENCHMARK(FinanceOverviewDecode)->Unit(benchmark::kMillisecond);

void FinanceOperationPageDecode(benchmark::State& state)
{
    static const QByteArray bytes = pageBytes();
    decodeBeside<Components::Schemas::FinanceOperationPage>(state, bytes);
}
BENCHMARK(FinanceOperationPageDecode)->Unit(benchmark::kMillisecond);

FinanceOutbox outboxOf(int count)
{
    FinanceOutbox outbox;
    // A fixed instant instead of the clock gives every run the same entries.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1772359200123, Qt::UTC);
    for (int i = 0; i < count; ++i) {
        FinanceOperationDraft draft;
        draft.at = now.addSecs(i);
        draft.from = FinanceLeg{"acc1", "KZT", QString::number(-150000 - i)};
        draft.categoryId = QStringLiteral("cat%1").arg(i % 40);
        draft.note = QStringLiteral("Coffee %1").arg(i);
        // The entry id and the auto string differ for each i, so no two entries share either. The
        // flag is true for 0, 7, 14 and so on, 143 of 1,000 entries.
        outbox.addAuto(draft, QStringLiteral("entry%1").arg(i), Components::Schemas::FinanceSource::bankPush,
                       QStringLiteral("auto:%1").arg(i), i % 7 == 0, now);
    }
    return outbox;
}

// Writing and reading the stored outbox, beside parsing the same text.
void FinanceOutboxRoundTrip(benchmark::State& state)
{
    static const FinanceOutbox outbox = outboxOf(1000);
    // The dereference relies on encoded() yielding a value for this outbox. Taking the text once,
    // before the loop, gives the parse and the read the same input.
    static const QString text = *outbox.encoded();
    double parse = 0;
    double write = 0;
    double read = 0;
    for (auto _ : state) {
        // The conversion to UTF-8 is timed with the parse, because the text is held as a QString
        // and fromJson takes bytes.
        parse += timed([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(text.toUtf8()).object().size()); });
        write += timed([&] { benchmark::DoNotOptimize(outbox.encoded()); });
        read += timed([&] { benchmark::DoNotOptimize(FinanceOutbox::decode(text)); });
    }
    const double runs = double(state.iterations());
    state.counters["fromJson_ms"] = parse / runs;
    state.counters["encode_ms"] = write / runs;
    state.counters["decode_ms"] = read / runs;
    // Only reading is set against the parse; writing is reported as a plain time.
    state.counters["decode_ratio"] = parse > 0 ? read / parse : 0;
}
BENCHMARK(FinanceOutboxRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace finance_bench
