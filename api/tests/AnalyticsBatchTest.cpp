/*
 * Sends an analytics batch through the real Qt transport to a loopback server and inspects what
 * arrived. The same batch goes out twice, first with authorization and then without, and the two
 * recorded requests are compared with the expected method, path, header and body.
 */
#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/AnalyticsBatchResult.h"

#include "api/tests/ZazorClientTestSupport.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

namespace analytics_batch_test {

using namespace zazor_client_test;
using Components::Schemas::AnalyticsBatch;
using Components::Schemas::AnalyticsBatchResult;

TEST(AnalyticsBatchTest, SendsTheBatchWithTokenOnlyWhenAuthorized)
{
    LoopbackServer server;
    // The client receives a raw pointer to the transport, so the transport is declared first and
    // is destroyed after it.
    QtHttpTransport manager;
    auto script = std::make_shared<AuthScript>();
    const ZazorClient client(testConfig(server.baseUrl()), &manager, scriptedAuth(script));
    // Replies are served in the order queued. The differing counts, 1 and then 0, tie each result
    // to its own call.
    server.enqueue(LoopbackServer::Response::json(200, R"({"accepted":1})"));
    server.enqueue(LoopbackServer::Response::json(200, R"({"accepted":0})"));

    AnalyticsBatch batch;
    batch.anonId = QStringLiteral("anon-1");
    batch.platform = Components::Schemas::AnalyticsPlatform::macos;
    batch.accessMode = AnalyticsBatch::AccessModePayload::guest;
    batch.linkIdentity = false;
    batch.locale = AnalyticsBatch::LocalePayload::kk;
    batch.events = {{QStringLiteral("guest:open"), AnalyticsBatch::EventsPayloadPayload::PropertiesPayload{{{"n", 1}}},
                     QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC), QStringLiteral("u-1")}};

    EXPECT_EQ(run(client.sendAnalyticsBatch(batch, true)), AnalyticsBatchResult{1});
    EXPECT_EQ(run(client.sendAnalyticsBatch(batch, false)), AnalyticsBatchResult{0});

    ASSERT_EQ(server.requestCount(), 2);
    const LoopbackServer::Request first = server.requests().at(0);
    EXPECT_EQ(first.method, QByteArray("POST"));
    EXPECT_EQ(first.path(), QStringLiteral("/api/v1/ev/batch"));
    EXPECT_EQ(first.header("Authorization"), QByteArray("Bearer first"));
    EXPECT_FALSE(server.requests().at(1).header("Authorization"));
    // Both sides are parsed before comparing, so key order and spacing in the body do not matter,
    // only its values.
    EXPECT_EQ(JsonReader::parse(first.body),
              JsonReader::parse(R"({"anonId":"anon-1","platform":"macos","accessMode":"guest","linkIdentity":false,)"
                                R"("locale":"kk","events":[{"event":"guest:open","properties":{"n":1},)"
                                R"("timestamp":"2026-01-02T03:04:05.006Z","uuid":"u-1"}]})"));
    EXPECT_EQ(JsonReader::decode<AnalyticsBatch>(first.body), batch);
}

}  // namespace analytics_batch_test
