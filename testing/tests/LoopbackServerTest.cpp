/*
 * Sends real HTTP requests to a local server and checks both what the client receives and what the
 * server recorded. Answers are scripted before the request goes out, and QCoro::waitFor runs an
 * event loop until the reply ends, so signals are delivered meanwhile. Each test has its own
 * server and network manager, so queues and records start empty.
 */
#include "testing/LoopbackServer.h"

#include <QCoro/QCoroNetworkReply>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <gtest/gtest.h>

namespace {

// The caller owns the reply. The tests hold it in a unique_ptr declared after the manager, so it
// goes before the manager, its parent, does.
QNetworkReply* post(QNetworkAccessManager& manager, const QUrl& url, const QByteArray& body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("X-Test", "yes");
    return manager.post(request, body);
}

}  // namespace

TEST(LoopbackServer, AnswersInQueueOrderAndRecordsRequests)
{
    LoopbackServer server;
    // Two different statuses, so that answers given in the wrong order would show.
    server.enqueue(LoopbackServer::Response::json(201, R"({"ok":true})"));
    server.enqueue(LoopbackServer::Response::json(401, R"({"error":{"code":"unauthorized"}})"));
    QNetworkAccessManager manager;

    const QUrl url = server.baseUrl().resolved(QUrl(QStringLiteral("api/v1/items?limit=5")));
    std::unique_ptr<QNetworkReply> first(post(manager, url, "{\"a\":1}"));
    QCoro::waitFor(qCoro(first.get()).waitForFinished());
    EXPECT_EQ(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(first->readAll(), QByteArray(R"({"ok":true})"));

    // Sent only after the first reply has ended, which settles the order in which the server meets
    // the two.
    std::unique_ptr<QNetworkReply> second(manager.get(QNetworkRequest(url)));
    QCoro::waitFor(qCoro(second.get()).waitForFinished());
    // 401 counts as an error for the network layer, yet its status and body must still be
    // readable.
    EXPECT_EQ(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    EXPECT_EQ(second->readAll(), QByteArray(R"({"error":{"code":"unauthorized"}})"));

    // Asserted, not just expected: the lookups at 0 and 1 below need both entries.
    ASSERT_EQ(server.requestCount(), 2);
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path(), QStringLiteral("/api/v1/items"));
    EXPECT_EQ(request.url().query(), QStringLiteral("limit=5"));
    // Sent as "X-Test" and looked up in lower case, since header names ignore case.
    EXPECT_EQ(request.header("x-test"), QByteArray("yes"));
    EXPECT_EQ(request.body, QByteArray("{\"a\":1}"));
    EXPECT_EQ(server.requests().at(1).method, QByteArray("GET"));
}

TEST(LoopbackServer, HandlerGoesFirstAndUnscriptedRequestsGet500)
{
    LoopbackServer server;
    server.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        // Only this path is answered here; returning none passes a request on to the queue, which
        // is empty in this test.
        if (request.path() == QStringLiteral("/special"))
            return LoopbackServer::Response::text(200, "handled");
        return std::nullopt;
    });
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> handled(manager.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("special"))))));
    QCoro::waitFor(qCoro(handled.get()).waitForFinished());
    EXPECT_EQ(handled->readAll(), QByteArray("handled"));

    // The base URL is not "/special", so neither handler nor queue has an answer and the server
    // falls back to 500.
    std::unique_ptr<QNetworkReply> other(manager.get(QNetworkRequest(server.baseUrl())));
    QCoro::waitFor(qCoro(other.get()).waitForFinished());
    EXPECT_EQ(other->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
}

TEST(LoopbackServer, StreamsChunksAsTheyAreSent)
{
    LoopbackServer server;
    server.enqueue(LoopbackServer::Response::eventStream(
        {"data: one\n\n", "data: two\n\n", "data: three\n\n"}, std::chrono::milliseconds(30)));
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(server.baseUrl())));

    QList<QByteArray> arrivals;
    // Each signal drains the reply, so an entry holds just the bytes that came since the one
    // before.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] { arrivals.append(reply->readAll()); });
    QCoro::waitFor(qCoro(reply.get()).waitForFinished());
    // Picks up what is left after the last signal. It is often empty, so empty entries are dropped
    // before counting.
    arrivals.append(reply->readAll());

    EXPECT_EQ(arrivals.join(), QByteArray("data: one\n\ndata: two\n\ndata: three\n\n"));
    // With pauses between the chunks, the body arrives in more than one piece.
    arrivals.removeAll(QByteArray());
    // Not 3, because two chunks can still be read together on a busy machine.
    EXPECT_GE(arrivals.size(), 2);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/event-stream"));
}

TEST(LoopbackServer, DroppedConnectionIsANetworkError)
{
    LoopbackServer server;
    LoopbackServer::Response drop;
    drop.dropConnection = true;
    // The network layer resends a request once when its connection closes.
    server.enqueue(drop);
    // Without a second drop the resent request would find the queue empty and get a 500, so the
    // reply would have a status after all.
    server.enqueue(drop);
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(server.baseUrl())));
    QCoro::waitFor(qCoro(reply.get()).waitForFinished());
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    // The connection closed before any status line came, so the attribute was never set.
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    // Both attempts were recorded, the first and the resent one.
    EXPECT_EQ(server.requestCount(), 2);
}
