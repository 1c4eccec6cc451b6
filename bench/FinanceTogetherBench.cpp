#include "BenchApplication.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "testing/RunTask.h"

#include <QCoro/QCoroTimer>

#include <benchmark/benchmark.h>

// Refreshing the shared finance of six shares over a service that takes
// 50 ms to answer each request, beside one such request in the same run.
// Every share's four detail requests go out together, all shares at once,
// so a refresh costs about two round trips: the shares and debts, then the
// details.
namespace finance_together_bench {

constexpr std::chrono::milliseconds latency(50);

QByteArray at() { return R"("2026-03-05T10:00:00.000Z")"; }

QByteArray share(int i)
{
    return QStringLiteral(R"({"id":"s%1","ownerId":"u1","name":"Share %1","rule":"equal","members":[
        {"userId":"u1","weight":1,"status":"active","invitedAt":%2},
        {"userId":"u2","weight":1,"status":"active","invitedAt":%2}],
        "baseAsset":"KZT","version":1,"createdAt":%2,"updatedAt":%2})")
        .arg(i)
        .arg(QString::fromLatin1(at()))
        .toUtf8();
}

QByteArray answerFor(const QString& path)
{
    if (path == u"/api/v1/finance/shares") {
        QByteArrayList shares;
        for (int i = 0; i < 6; ++i)
            shares.append(share(i));
        return "{\"items\":[" + shares.join(',') + "]}";
    }
    if (path.endsWith(u"/summary"))
        return R"({"base":"KZT","rule":"equal","total":"0","members":[],"transfers":[],"missing":[]})";
    return R"({"items":[]})";
}

ZazorClient slowClient()
{
    ZazorClient::Config config;
    config.baseURL = QUrl(QStringLiteral("https://service.test/"));
    config.appVersion = QStringLiteral("1.0.0");
    config.platform = QStringLiteral("linux");
    config.analyticsAllowed = [] { return false; };
    return ZazorClient(config, nullptr).onDevice([](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
        co_await QCoro::sleepFor(latency);
        co_return ZazorClient::Response{200, answerFor(request.url.path())};
    });
}

void BM_FinanceTogetherLoadSixShares(benchmark::State& state)
{
    benchApplication();
    FinanceTogetherModel model(slowClient(), nullptr, QStringLiteral("u1"));
    for (auto _ : state)
        runTask(model.load());
    state.counters["details"] = double(model.details().size());
}
BENCHMARK(BM_FinanceTogetherLoadSixShares)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: one request of the same service.
void BM_FinanceTogetherOneRequest(benchmark::State& state)
{
    benchApplication();
    const ZazorClient client = slowClient();
    for (auto _ : state)
        benchmark::DoNotOptimize(runTask(client.financeShares()));
}
BENCHMARK(BM_FinanceTogetherOneRequest)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace finance_together_bench
