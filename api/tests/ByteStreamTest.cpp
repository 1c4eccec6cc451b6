/*
 * Opens event streams against a loopback server and checks how chunks become events, how a request
 * is built, and how failures and cancelling end a stream. openStream is awaited first and gives a
 * stream or throws an APIError; the chunks are then pulled one at a time with next until it
 * returns nothing. Bytes are turned into events separately, by an EventReader that the caller
 * feeds.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/ByteStream.h"
#include "api/client/EventReader.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

namespace byte_stream_test {

using namespace zazor_client_test;
using Response = LoopbackServer::Response;
using Event = ZazorClient::ServerEvent;

// Takes ownership of the stream, so it lives in the coroutine until the last chunk is read. One
// reader serves all the chunks because an event may be split between them, and a new reader per
// chunk would lose the first half.
QCoro::Task<QList<Event>> readAll(std::unique_ptr<ZazorClient::ByteStream> stream)
{
    ZazorClient::EventReader reader;
    QList<Event> events;
    while (std::optional<QByteArray> chunk = co_await stream->next())
        events += reader.feed(*chunk);
    co_return events;
}

// Members are initialised in the order declared, and client uses the other three, so it has to
// come last. It is then also destroyed first, while the transport it points to still exists.
class ZazorClientStreams : public ::testing::Test {
protected:
    LoopbackServer server;
    QtHttpTransport manager;
    std::shared_ptr<AuthScript> script = std::make_shared<AuthScript>();
    ZazorClient client{testConfig(server.baseUrl()), &manager, scriptedAuth(script)};
};

TEST_F(ZazorClientStreams, HandsOnEventsAsTheyArrive)
{
    // The cuts fall inside the word "delta" and inside the data line, so the reader must join
    // chunks before splitting lines. The line starting with a colon is a comment and gives no
    // event. The last event has no name and becomes "message", its two data lines are joined by a
    // newline, and its CRLF endings count as line ends.
    server.enqueue(Response::eventStream({"event: del", "ta\ndata: {\"t\":", "\"hi\"}\n\n: keep-alive\n",
                                          "data: a\r\ndata: b\r\n\r\n"}));
    auto stream = run(client.openStream(ZazorClient::Path("api/v1/ai/chats") / "c1" / "stream", QByteArray("{}")));
    EXPECT_EQ(stream->status(), 200);
    EXPECT_EQ(run(readAll(std::move(stream))),
              (QList<Event>{{"delta", "{\"t\":\"hi\"}"}, {"message", "a\nb"}}));

    const LoopbackServer::Request request = server.requests().at(0);
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path(), QStringLiteral("/api/v1/ai/chats/c1/stream"));
    EXPECT_EQ(request.header("Accept"), QByteArray("text/event-stream"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer first"));
    EXPECT_EQ(request.header("X-Analytics-Consent"), QByteArray("granted-v1"));
    EXPECT_EQ(request.body, QByteArray("{}"));
}

TEST_F(ZazorClientStreams, WithoutABodyItIsAGet)
{
    server.enqueue(Response::eventStream({"data: x\n\n"}));
    run(readAll(run(client.openStream("api/v1/realtime"))));
    EXPECT_EQ(server.requests().at(0).method, QByteArray("GET"));
    EXPECT_FALSE(server.requests().at(0).header("Content-Type").has_value());
}

TEST_F(ZazorClientStreams, RenewsOnceOnAFirst401)
{
    // The 401 is not passed to the caller: the token is renewed once and the request is sent
    // again, so the second reply is the one read.
    server.enqueue(Response::json(401, R"({"error":{"code":"expired","message":"m"}})"));
    server.enqueue(Response::eventStream({"data: ok\n\n"}));
    EXPECT_EQ(run(readAll(run(client.openStream("api/v1/realtime")))), (QList<Event>{{"message", "ok"}}));
    EXPECT_EQ(server.requests().at(1).header("Authorization"), QByteArray("Bearer second"));
    EXPECT_EQ(script->refreshCalls, 1);
}

TEST_F(ZazorClientStreams, FailureStatusesBecomeErrors)
{
    struct Case {
        int status;
        QByteArray body;
        ZazorClient::APIError expected;
    };
    // Only an error object with code and message supplies the details. Plain text, or a message at
    // the top level as in the 429 case, falls back to "stream_failed" and the status number.
    const Case cases[] = {
        {500, "oops", {500, "stream_failed", "HTTP 500"}},
        {402, R"({"error":{"code":"no_energy","message":"buy more"}})", {402, "no_energy", "buy more"}},
        {429, R"({"message":"slow","retryAfterSeconds":3})", {429, "stream_failed", "HTTP 429"}},
    };
    for (const Case& c : cases) {
        server.enqueue(Response::json(c.status, c.body));
        EXPECT_EQ(failureOf<ZazorClient::APIError>(client.openStream("api/v1/realtime")), c.expected);
    }
}

TEST_F(ZazorClientStreams, AFailureBodyIsReadOnlyUpToItsCap)
{
    // A valid envelope padded past the cap, then a byte that would spoil it;
    // that byte comes so late that reading to the end would hang the test.
    QByteArray head = R"({"error":{"code":"too_big","message":"cut"}})";
    // Pads head to 102400 bytes in all. Spaces after a JSON value are legal, so the envelope still
    // parses wherever in the padding the reading stops.
    head += QByteArray(100 * 1024 - head.size(), ' ');
    Response answer;
    answer.status = 500;
    answer.chunks = {{head, std::chrono::milliseconds(0)}, {"x", std::chrono::minutes(10)}};
    server.enqueue(answer);
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.openStream("api/v1/realtime")),
              ZazorClient::APIError(500, "too_big", "cut"));
}

TEST_F(ZazorClientStreams, CancellingEndsTheStream)
{
    // The ten-minute gap between chunks means that next can only return in good time if cancel
    // really ends the wait.
    server.enqueue(Response::eventStream({"data: 1\n\n", "data: 2\n\n"}, std::chrono::minutes(10)));
    auto stream = run(client.openStream("api/v1/realtime"));
    stream->cancel();
    EXPECT_FALSE(run(stream->next()).has_value());
}

}  // namespace byte_stream_test
