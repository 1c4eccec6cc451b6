#include "api/client/ZazorClient.h"
#include "api/items/SyncMutations.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "store/sync/SyncEngine.h"
#include "store/tests/StoreFixtures.h"
#include "testing/LoopbackServer.h"
#include "testing/ManualClock.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace sync_engine_over_http_test {

// A store synced over HTTP with a loopback service.
struct HttpSync {
    LoopbackServer server;
    QtHttpTransport network;
    ZazorClient client = makeClient();
    ManualClock clock;
    std::unique_ptr<LocalStore> store = memoryStore();
    SyncEngine engine{*store, client, 86400, clock};

    ZazorClient makeClient()
    {
        ZazorClient::Config config;
        config.baseURL = server.baseUrl();
        config.platform = QStringLiteral("linux");
        config.analyticsAllowed = [] { return false; };
        return ZazorClient(config, &network);
    }
};

}  // namespace sync_engine_over_http_test

using namespace sync_engine_over_http_test;

TEST(SyncEngineOverHttp, PushesStoredBytesAndKeepsThemQueuedWhenTheAnswerIsLost)
{
    HttpSync sync;
    LoopbackServer& server = sync.server;
    auto& store = sync.store;
    SyncEngine& engine = sync.engine;

    SyncMutations::Fields fields;
    fields.title = QStringLiteral("Renamed");
    const QByteArray body = SyncMutations::patch("m1", "i1", 1, fields);
    store->upsertItem(item("i1", "Old", 1));
    store->enqueue("m1", "i1", body, item("i1", "Renamed", 1), false);

    LoopbackServer::Response lost;
    lost.dropConnection = true;
    server.enqueue(lost);
    EXPECT_ANY_THROW(runTask(engine.sync()));
    EXPECT_TRUE(store->hasMutation("m1"));
    EXPECT_EQ(store->item("i1")->title, "Renamed");

    const QByteArray served = JsonWriter::serialize(item("i1", "Renamed", 2).toJson());
    server.enqueue(LoopbackServer::Response::json(
        200, R"({"results":[{"mutationId":"m1","status":"applied","item":)" + served + "}]}"));
    server.enqueue(LoopbackServer::Response::json(
        200, R"({"items":[],"deleted":[],"spaces":[{"id":"s1","ownOnly":false}],"cursor":"c1","more":false})"));
    runTask(engine.sync());

    EXPECT_FALSE(store->hasMutation("m1"));
    EXPECT_EQ(store->item("i1")->version, 2);
    EXPECT_EQ(store->meta("cursor"), "c1");
    const QList<LoopbackServer::Request> requests = server.requests();
    // The network layer may resend a request whose connection dropped; every
    // push carries the same device and bytes, and one pull ends the run.
    ASSERT_GE(requests.size(), 3);
    const QString deviceId = *store->meta("deviceId");
    for (qsizetype i = 0; i + 1 < requests.size(); ++i) {
        EXPECT_EQ(requests[i].path(), "/api/v1/sync/push");
        EXPECT_EQ(requests[i].body, R"({"deviceId":")" + deviceId.toUtf8() + R"(","mutations":[)" + body + "]}");
    }
    EXPECT_EQ(requests.last().target, "/api/v1/sync/pull?limit=500");
}

// One item that does not read fails the whole page: nothing of it is
// stored (an item kept without its repeat would be saved back without it)
// and the cursor stays where it was, so the next pull asks for it again.
TEST(SyncEngineOverHttp, AnItemThatDoesNotReadFailsThePageAndKeepsTheCursor)
{
    HttpSync sync;
    LoopbackServer& server = sync.server;
    auto& store = sync.store;
    SyncEngine& engine = sync.engine;
    store->setMeta("cursor", "c0");
    store->upsertItem(item("i1", "Water the plants", 2));

    QJsonObject unreadable = item("i1", "Water the plants daily", 3).toJson().toObject();
    unreadable.insert(QStringLiteral("recurrence"), QJsonObject{{"freq", "hourly"}});
    const QByteArray items = "[" + JsonWriter::serialize(QJsonValue(unreadable)) + ","
                             + JsonWriter::serialize(item("i2", "Buy milk", 1).toJson()) + "]";
    server.enqueue(LoopbackServer::Response::json(
        200, R"({"items":)" + items + R"(,"deleted":[],"spaces":[{"id":"s1","ownOnly":false}],"cursor":"c1","more":false})"));
    EXPECT_ANY_THROW(runTask(engine.sync()));

    EXPECT_EQ(store->item("i1")->title, "Water the plants");
    EXPECT_EQ(store->item("i1")->version, 2);
    EXPECT_FALSE(store->item("i2"));
    EXPECT_EQ(store->meta("cursor"), "c0");
}
