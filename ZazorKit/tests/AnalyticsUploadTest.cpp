/*
 * Checks which client a batch of analytics is sent with, using real HTTP requests to a loopback
 * server. AnalyticsUpload::send gets a way to reach the signed-in client, the current account and
 * a client without a token, and picks between them by comparing the batch's account with the
 * current one. The second test puts such a sender behind a tracker and refuses while the upload
 * waits for its token.
 */
#include "ZazorKit/analytics/AnalyticsUpload.h"

#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace analytics_upload_test {

using Batch = AnalyticsTracker::Batch;

TEST(AnalyticsUploadTest, OnlyTheSignedInAccountsEventsGoWithItsToken)
{
    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient::Config config{server.baseUrl(), QStringLiteral("1.0"), QStringLiteral("macos"), [] { return true; }};
    ZazorClient::Auth auth;
    auth.token = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("token-u1"); };
    auth.refresh = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    std::optional<QString> signedIn = QStringLiteral("u1");
    // The lambdas hold signedIn by reference, so resetting it further down signs the user out for
    // this same sender.
    const AnalyticsTracker::Send send = AnalyticsUpload::send(
        [&]() -> std::optional<ZazorClient> {
            return signedIn ? std::optional<ZazorClient>(ZazorClient(config, &manager, auth)) : std::nullopt;
        },
        [&] { return signedIn; }, ZazorClient(config, &manager));
    for (int i = 0; i < 4; ++i)
        server.enqueue(LoopbackServer::Response::json(200, R"({"accepted":1})"));

    Batch batch;
    batch.anonId = QStringLiteral("anon");
    batch.linkIdentity = true;
    // Four cases follow: the signed-in account, another account, no account, and u1 after signing
    // out. Only the first carries the token and keeps linkIdentity true; for the others the sender
    // turns it to false.
    runTask(send(batch, QStringLiteral("u1"), {}));
    runTask(send(batch, QStringLiteral("u0"), {}));
    runTask(send(batch, std::nullopt, {}));
    signedIn.reset();
    runTask(send(batch, QStringLiteral("u1"), {}));

    ASSERT_EQ(server.requestCount(), 4);
    const QList<LoopbackServer::Request> requests = server.requests();
    EXPECT_EQ(requests[0].header("Authorization"), QByteArray("Bearer token-u1"));
    EXPECT_TRUE(JsonReader::decode<Batch>(requests[0].body).linkIdentity.value());
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(requests[i].header("Authorization")) << i;
        EXPECT_FALSE(JsonReader::decode<Batch>(requests[i].body).linkIdentity.value()) << i;
    }

    // An error status has to come out as an exception, since a send that throws is what makes the
    // tracker keep the batch and try later.
    server.enqueue(LoopbackServer::Response::json(503, R"({"error":{"code":"busy","message":"later"}})"));
    EXPECT_ANY_THROW(runTask(send(batch, std::nullopt, {})));
}

// Declining analytics while a batch is on its way ends that upload: here it
// is still waiting for the token, and nothing reaches the service then or
// afterwards.
TEST(AnalyticsUploadTest, ARefusalEndsTheUploadInFlightAndNothingGoesAfter)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ManualClock clock;
    const ZazorClient::Config config{server.baseUrl(), QStringLiteral("1.0"), QStringLiteral("macos"), [] { return true; }};
    ZazorClient::Auth auth;
    auth.token = [&clock]() -> QCoro::Task<std::optional<QString>> {
        // The manual clock holds the token back, so the flush is sure to be still short of its
        // request when the refusal comes.
        co_await clock.sleep(std::chrono::seconds(1));
        co_return QStringLiteral("token-u1");
    };
    auth.refresh = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    const ZazorClient account(config, &manager, auth);
    server.enqueue(LoopbackServer::Response::json(200, R"({"accepted":1})"));

    bool allowed = true;
    AnalyticsTracker::Config trackerConfig;
    trackerConfig.anonId = QStringLiteral("anon");
    trackerConfig.isAllowed = [&] { return allowed; };
    AnalyticsTracker tracker(std::move(trackerConfig), clock);
    tracker.connect(QStringLiteral("anon"), QStringLiteral("u1"), QStringLiteral("account"),
                    AnalyticsUpload::send([&] { return std::optional<ZazorClient>(account); },
                                          [] { return std::optional<QString>(QStringLiteral("u1")); },
                                          ZazorClient(config, &manager)));
    tracker.track(QStringLiteral("tasks:create"));
    QCoro::Task<> flushing = tracker.flush();
    ASSERT_TRUE(tracker.isFlushing());

    allowed = false;
    tracker.discard(std::nullopt);
    // Lets the token arrive after the cancellation, the moment at which a request would go out if
    // the upload went on.
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(waitFor([&] { return !tracker.isFlushing(); }));
    // Gives a stray request real time to reach the server; the count could otherwise be read too
    // early.
    QTest::qWait(200);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(tracker.queue().isEmpty());
}

}  // namespace analytics_upload_test
