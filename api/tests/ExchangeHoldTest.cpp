#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/ByteStream.h"
#include "api/client/Cancellation.h"
#include "api/client/ExchangeHold.h"
#include "api/client/NetworkError.h"
#include "platform/async/SharedOutcome.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

#include <QtTest/QTest>

namespace exchange_hold_test {

using namespace zazor_client_test;
using Response = LoopbackServer::Response;

// A hold the test opens: every exchange waits at it until open() is called.
class Hold {
public:
    Hold()
    {
        ExchangeHold::install([this]() -> QCoro::Task<> { co_await opened_; });
    }
    ~Hold() { ExchangeHold::install({}); }
    void open()
    {
        opened_.resolve(true);
    }

private:
    SharedOutcome<bool> opened_;
};

// Counts the exchanges it is asked to start: the moment an exchange touches
// the network's parts.
class CountingManager : public QtHttpTransport {
public:
    int created = 0;

    HttpExchange* start(HttpRequest request) override
    {
        ++created;
        return QtHttpTransport::start(std::move(request));
    }
};

class ExchangeHoldTest : public ::testing::Test {
protected:
    LoopbackServer server;
    CountingManager manager;
    ZazorClient client{testConfig(server.baseUrl()), &manager, scriptedAuth(std::make_shared<AuthScript>())};
    TempDir dir;

    void SetUp() override
    {
        dir.writeFile(QStringLiteral("part.txt"), "part");
        server.setHandler([](const LoopbackServer::Request& request) -> std::optional<Response> {
            if (request.path() == QStringLiteral("/stream"))
                return Response::eventStream({"data: ok\n\n"});
            return Response::json(200, R"({"name":")" + request.path().toUtf8() + R"("})");
        });
    }
};

QCoro::Task<QByteArray> firstEvent(const ZazorClient& client)
{
    std::unique_ptr<ZazorClient::ByteStream> stream = co_await client.openStream("stream");
    co_return (co_await stream->next()).value_or(QByteArray());
}

// A request, a stream and an upload started while the hold is closed reach
// no socket; once it opens, each goes and is answered.
TEST_F(ExchangeHoldTest, EveryKindOfExchangeWaitsAtTheHoldAndThenGoes)
{
    Hold hold;
    QCoro::Task<Named> request = client.makeRequest<Named>("GET", "request");
    QCoro::Task<QByteArray> stream = firstEvent(client);
    QCoro::Task<Named> upload = client.uploadFile<Named>(
        "POST", "upload", ZazorClient::UploadPart{"file", "part.txt", "text/plain", dir.filePath("part.txt")});
    QTest::qWait(200);
    EXPECT_EQ(manager.created, 0);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(request.isReady());

    hold.open();
    EXPECT_EQ(run(std::move(request)).name, QStringLiteral("/request"));
    EXPECT_EQ(run(std::move(stream)), QByteArray("data: ok\n\n"));
    EXPECT_EQ(run(std::move(upload)).name, QStringLiteral("/upload"));
    EXPECT_EQ(server.requestCount(), 3);
}

// Without a hold, the exchange is on its way within the call, as before
// any hold existed; and a hold that has opened no longer stops anything.
TEST_F(ExchangeHoldTest, AnOpenHoldOrNoneLetsTheExchangeStartWithinTheCall)
{
    QCoro::Task<Named> first = client.makeRequest<Named>("GET", "first");
    EXPECT_EQ(manager.created, 1);
    EXPECT_EQ(run(std::move(first)).name, QStringLiteral("/first"));

    Hold hold;
    hold.open();
    QTest::qWait(10);
    QCoro::Task<Named> second = client.makeRequest<Named>("GET", "second");
    EXPECT_EQ(manager.created, 2);
    EXPECT_EQ(run(std::move(second)).name, QStringLiteral("/second"));
}

// What ends while it waits never reaches the network: a cancelled request
// and one whose manager went away fail as cancelled.
TEST_F(ExchangeHoldTest, WhatEndsWhileHeldFailsAsCancelledAndSendsNothing)
{
    Hold hold;
    ZazorClient::Request request;
    request.url = server.baseUrl().resolved(QUrl("cancelled"));
    request.cancellation = std::make_shared<ZazorClient::Cancellation>();
    QCoro::Task<ZazorClient::Response> cancelled = client.send(request, std::nullopt);
    auto gone = std::make_unique<QtHttpTransport>();
    const ZazorClient goneClient(testConfig(server.baseUrl()), gone.get());
    QCoro::Task<Named> orphaned = goneClient.makeRequest<Named>("GET", "orphaned");
    request.cancellation->cancel();
    gone.reset();

    hold.open();
    EXPECT_EQ(failureOf<ZazorClient::NetworkError>(std::move(cancelled)).code(), NetworkFailure::cancelled);
    EXPECT_EQ(failureOf<ZazorClient::NetworkError>(std::move(orphaned)).code(), NetworkFailure::cancelled);
    QTest::qWait(100);
    EXPECT_EQ(manager.created, 0);
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace exchange_hold_test
