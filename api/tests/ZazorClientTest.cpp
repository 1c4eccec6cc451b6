/*
 * Runs the client over real HTTP against loopback servers, from building a request to decoding its
 * answer or reporting its failure. Answers are queued on the server before a call, and afterwards
 * the requests it recorded and the auth script's counters are checked. Together the tests separate
 * three kinds of failure: an answer with an error status, a network failure, and a request or body
 * that cannot be used. They also cover token renewal, cancellation, object lifetimes and
 * redirects.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/Cancellation.h"
#include "api/client/NetworkError.h"
#include "api/client/TransportError.h"
#include "api/talk/TalkFileStore.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

namespace zazor_client_test {

using Response = LoopbackServer::Response;

class ZazorClientPipeline : public ::testing::Test {
protected:
    // The order matters: the client's initialiser uses the server's address, the manager and both
    // counters, and members are destroyed in reverse, so the client goes before the transport it
    // points to.
    LoopbackServer server;
    QtHttpTransport manager;
    std::shared_ptr<AuthScript> script = std::make_shared<AuthScript>();
    std::shared_ptr<int> consentCalls = std::make_shared<int>(0);
    ZazorClient client{testConfig(server.baseUrl(), consentCalls), &manager, scriptedAuth(script)};

    QByteArray header(int request, const QByteArray& name) const
    {
        return server.requests().at(request).header(name).value_or("<none>");
    }
};

TEST_F(ZazorClientPipeline, SendsTheRequestAndDecodesTheAnswer)
{
    // The unknown key "extra" must be ignored when decoding.
    server.enqueue(Response::json(200, R"({"name":"ok","extra":1})"));
    const Named answer = run(client.makeRequest<Named>(
        "POST", ZazorClient::Path("api/v1/things") / "a/b c?#" / "go", Named{"sent"}, {{"q", "a+b&c=d#e"}}));

    EXPECT_EQ(answer.name, QStringLiteral("ok"));
    ASSERT_EQ(server.requestCount(), 1);
    const LoopbackServer::Request request = server.requests().at(0);
    EXPECT_EQ(request.method, QByteArray("POST"));
    // The slash inside the segment becomes %2F, so "a/b c?#" stays one segment. In the query, "+"
    // must become %2B, as many servers read a bare plus as a space, and "&" and "=" are escaped so
    // that they do not split the value.
    EXPECT_EQ(request.target, QByteArray("/api/v1/things/a%2Fb%20c%3F%23/go?q=a%2Bb%26c%3Dd%23e"));
    EXPECT_EQ(request.body, QByteArray(R"({"name":"sent"})"));
    EXPECT_EQ(header(0, "Accept"), "application/json");
    EXPECT_EQ(header(0, "Content-Type"), "application/json");
    EXPECT_EQ(header(0, "X-App-Version"), "1.2.3");
    EXPECT_EQ(header(0, "X-Platform"), "macos");
    EXPECT_EQ(header(0, "X-Analytics-Consent"), "granted-v1");
    EXPECT_EQ(header(0, "Authorization"), "Bearer first");
    EXPECT_EQ(script->tokenCalls, 1);
    EXPECT_EQ(script->refreshCalls, 0);
}

TEST_F(ZazorClientPipeline, TheBearerIsAskedForAtEachRequest)
{
    server.enqueue(Response::json(200, R"({"name":"a"})"));
    server.enqueue(Response::json(200, R"({"name":"b"})"));
    // Changed after the client was built, so seeing "later" in the header shows that the token is
    // read at request time and not stored by the client.
    script->token = QStringLiteral("later");
    run(client.makeRequest<Named>("GET", "a"));
    // An optional holding an empty string is different from no token: the header is still sent.
    script->token = QString();  // an empty token is still sent
    run(client.makeRequest<Named>("GET", "b"));
    EXPECT_EQ(header(0, "Authorization"), "Bearer later");
    EXPECT_EQ(header(1, "Authorization"), "Bearer");  // the server trims the trailing space
    EXPECT_EQ(script->tokenCalls, 2);
}

TEST_F(ZazorClientPipeline, RenewsOnceOnAFirst401)
{
    struct Case {
        const char* name;
        std::optional<QString> renewed;
        int secondStatus;
        // The number of requests that should reach the server: 1 when renewal gives nothing, 2
        // when the request is sent again.
        int expectedSends;
        int expectedStatus;  // 0: success
    };
    // In the second row the renewed token is refused too, and the second 401 is final rather than
    // starting another renewal. In the third there is no new token, so the queued 200 stays unused
    // and the first 401 is reported.
    const Case cases[] = {
        {"renewed, then 200", QStringLiteral("second"), 200, 2, 0},
        {"renewed, then 401 again", QStringLiteral("second"), 401, 2, 401},
        {"renewal gives none", std::nullopt, 200, 1, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own server and script, so unused answers and counts do not carry over
        // to the next.
        LoopbackServer local;
        auto auth = std::make_shared<AuthScript>();
        auth->renewed = c.renewed;
        const ZazorClient fresh(testConfig(local.baseUrl()), &manager, scriptedAuth(auth));
        local.enqueue(Response::json(401, R"({"error":{"code":"token_expired","message":"first"}})"));
        local.enqueue(c.secondStatus == 200 ? Response::json(200, R"({"name":"again"})")
                                            : Response::json(401, R"({"error":{"code":"nope","message":"second"}})"));
        auto task = fresh.makeRequest<Named>("GET", "api/v1/me");
        if (c.expectedStatus == 0) {
            EXPECT_EQ(run(std::move(task)).name, QStringLiteral("again"));
        } else {
            const auto error = failureOf<ZazorClient::APIError>(std::move(task));
            EXPECT_EQ(error.status, 401);
            // The message shows which answer was reported: the first if nothing was sent again,
            // otherwise the second.
            EXPECT_EQ(error.message, c.expectedSends == 1 ? QStringLiteral("first") : QStringLiteral("second"));
        }
        EXPECT_EQ(local.requestCount(), c.expectedSends);
        // The second send uses the token that renewal returned, so the token callback is not asked
        // again.
        EXPECT_EQ(auth->tokenCalls, 1);
        EXPECT_EQ(auth->refreshCalls, 1);
        if (c.expectedSends == 2) {
            EXPECT_EQ(local.requests().at(1).header("Authorization"), QByteArray("Bearer second"));
        }
    }
}

TEST_F(ZazorClientPipeline, ATaskMayOutliveTheClientItWasCalledOn)
{
    server.enqueue(Response::json(401, "{}"));
    server.enqueue(Response::json(200, R"({"name":"done"})"));
    // The client is a temporary and is gone at the end of this statement, while the task still has
    // to handle a 401, renew and send again. The task must therefore keep what it needs itself and
    // not reach back into the client.
    auto task = ZazorClient(testConfig(server.baseUrl()), &manager, scriptedAuth(script)).makeRequest<Named>("GET", "a");
    EXPECT_EQ(run(std::move(task)).name, QStringLiteral("done"));
    EXPECT_EQ(script->refreshCalls, 1);
}

TEST_F(ZazorClientPipeline, AnUnauthorisedRequestNeverAsksForATokenAnd401IsFinal)
{
    server.enqueue(Response::json(401, R"({"message":"sign in"})"));
    // The last argument, false, turns authorisation off, so no token is asked for and the 401 does
    // not start a renewal. The body has a "message" but no error code, so the code becomes
    // "unexpected_error".
    const auto error = failureOf<ZazorClient::APIError>(
        client.makeRequest<Named>("POST", "api/v1/auth/login", {}, {}, false));
    EXPECT_EQ(error, ZazorClient::APIError(401, "unexpected_error", "sign in"));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(header(0, "Authorization"), "<none>");
    EXPECT_EQ(script->tokenCalls, 0);
    EXPECT_EQ(script->refreshCalls, 0);
}

TEST_F(ZazorClientPipeline, A401WithAChallengeIsStillAnAnswer)
{
    // HTTP libraries may treat a 401 with WWW-Authenticate as a prompt for credentials. Here it
    // must still arrive as an ordinary answer with its body, so that the usual renewal runs.
    Response challenge = Response::json(401, R"({"error":{"code":"token_expired","message":"expired"}})");
    challenge.headers.append({QByteArray("WWW-Authenticate"), QByteArray("Bearer realm=\"api\"")});
    server.enqueue(challenge);
    server.enqueue(challenge);
    const auto error = failureOf<ZazorClient::APIError>(client.makeRequest<Named>("GET", "api/v1/me"));
    EXPECT_EQ(error, ZazorClient::APIError(401, "token_expired", "expired"));
    // One original send and one after the renewal, with no extra attempt made by the transport.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(ZazorClientPipeline, FailedAnswersBecomeAPIErrors)
{
    struct Case {
        int status;
        QByteArray body;
        ZazorClient::APIError expected;
    };
    // The error can be nested under "error" or given as a top-level "message", which may come with
    // a limit and a retry delay, here 5 and 30. A body that is empty or not JSON gives
    // "unexpected_error" and a message made from the status, such as "HTTP 502".
    const Case cases[] = {
        {429, R"({"error":{"code":"rate_limited","message":"slow down"}})", {429, "rate_limited", "slow down"}},
        {429, R"({"message":"limit","limit":5,"retryAfterSeconds":30})", {429, "unexpected_error", "limit", 5, 30}},
        {502, "<html>bad gateway</html>", {502, "unexpected_error", "HTTP 502"}},
        {404, "", {404, "unexpected_error", "HTTP 404"}},
        {400, R"({"error":{"code":"bad","message":"no"}})", {400, "bad", "no"}},
    };
    for (const Case& c : cases) {
        server.enqueue(Response::text(c.status, c.body, "application/json"));
        // Uses the raw download call, so a failed status is shown to become an APIError even where
        // the body would not be decoded.
        const auto error = failureOf<ZazorClient::APIError>(client.requestData("GET", "api/v1/export"));
        EXPECT_EQ(error, c.expected) << c.body.constData();
    }
}

TEST_F(ZazorClientPipeline, BodiesThatDoNotDecode)
{
    // An empty body is not JSON null: even an optional result fails to decode from it, while the
    // literal null that follows gives an empty optional.
    server.enqueue(Response::json(200, ""));
    const auto empty = failureOf<ZazorClient::TransportError>(client.makeRequest<std::optional<Named>>("GET", "a"));
    EXPECT_EQ(empty.kind(), ZazorClient::TransportError::Kind::decoding);

    server.enqueue(Response::json(200, "null"));
    EXPECT_FALSE(run(client.makeRequest<std::optional<Named>>("GET", "a")).has_value());

    // A 204 gets no special treatment when the result type is required: it still fails as a
    // decoding error.
    server.enqueue(Response::json(204, "null"));
    const auto required = failureOf<ZazorClient::TransportError>(client.makeRequest<Named>("GET", "a"));
    EXPECT_EQ(required.kind(), ZazorClient::TransportError::Kind::decoding);

    server.enqueue(Response::json(200, R"({"name":7})"));
    const auto wrong = failureOf<ZazorClient::TransportError>(client.makeRequest<Named>("GET", "a"));
    // The message has to name the field of the wrong type, so that the failure can be traced.
    EXPECT_TRUE(wrong.message().contains(QStringLiteral("name"))) << wrong.what();
}

TEST_F(ZazorClientPipeline, ARawDownloadReturnsTheBytesAsTheyAre)
{
    // The length is given because the data starts with a zero byte; without it the array would end
    // there and be empty. It counts the two escaped bytes and the nine characters after them.
    const QByteArray bytes("\x00\xff not json", 11);
    server.enqueue(Response::text(200, bytes, "application/octet-stream"));
    EXPECT_EQ(run(client.requestData("GET", ZazorClient::Path("api/v1/files") / "f1")), bytes);
    EXPECT_EQ(header(0, "Accept"), "<none>");
    EXPECT_EQ(header(0, "Authorization"), "Bearer first");
}

TEST_F(ZazorClientPipeline, NetworkFailuresAreNotAnswers)
{
    // Qt resends once on a connection closed before the answer: drop them all.
    server.setHandler([](const LoopbackServer::Request&) {
        // A handler answers however many attempts are made, where a queue would have to match
        // their number.
        Response drop;
        drop.dropConnection = true;
        return std::optional<Response>(drop);
    });
    failureOf<ZazorClient::NetworkError>(client.makeRequest<Named>("GET", "a"));

    quint16 closedPort = 0;
    {
        // The inner block destroys the server before the request is made, leaving a port that was
        // just free and has no listener.
        LoopbackServer gone;
        closedPort = gone.port();
    }
    const ZazorClient nowhere(testConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort))), &manager);
    const auto refused = failureOf<ZazorClient::NetworkError>(nowhere.makeRequest<Named>("GET", "a"));
    EXPECT_EQ(refused.code(), NetworkFailure::connectionRefused);
}

TEST_F(ZazorClientPipeline, AnAnswerThatStallsTimesOutRatherThanEndingEarly)
{
    Response stalled;
    // The first chunk goes out at once and the second after ten minutes, so the 200 ms timeout
    // falls in the middle of the body. Part of an answer must be reported as a timeout and not
    // handed on as a complete body.
    stalled.chunks = {{R"({"name":)", std::chrono::milliseconds(0)}, {R"("late"})", std::chrono::minutes(10)}};
    server.enqueue(stalled);
    ZazorClient::Request request;
    request.url = server.baseUrl().resolved(QUrl("slow"));
    request.timeout = std::chrono::milliseconds(200);  // the pipeline's own is 60 seconds of silence
    const auto error = failureOf<ZazorClient::NetworkError>(client.send(request, std::nullopt));
    EXPECT_TRUE(error.isTimeout()) << error.what();
}

TEST(ZazorClientInFlight, ARequestStillRunningWhenTheManagerGoesFailsAsCancelled)
{
    SilentServer server;
    auto manager = std::make_unique<QtHttpTransport>();
    const ZazorClient client(testConfig(server.baseUrl()), manager.get());
    QCoro::Task<Named> pending = client.makeRequest<Named>("GET", "a");
    // Waits until the request has reached the server, so the manager is destroyed with a request
    // in flight and not one still waiting to start.
    ASSERT_TRUE(server.nextRequest());
    manager.reset();
    // Checked with no event loop run in between: the task must finish while the manager is being
    // destroyed, since nothing would be left to finish it later.
    ASSERT_TRUE(pending.isReady());
    EXPECT_EQ(failureOf<ZazorClient::NetworkError>(std::move(pending)).code(), NetworkFailure::cancelled);
}

TEST(ZazorClientInFlight, ACancellationEndsItsRequestsRunningOrNot)
{
    SilentServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    ZazorClient::Request request;
    request.url = server.baseUrl().resolved(QUrl("a"));
    // Shared between this copy of the request and the one being sent, so cancelling here reaches
    // the running call.
    request.cancellation = std::make_shared<ZazorClient::Cancellation>();
    QCoro::Task<ZazorClient::Response> running = client.send(request, std::nullopt);
    ASSERT_TRUE(server.nextRequest());
    request.cancellation->cancel();
    EXPECT_EQ(failureOf<ZazorClient::NetworkError>(std::move(running)).code(), NetworkFailure::cancelled);
    // The same request again, with its cancellation already triggered: it must fail the same way
    // instead of starting.
    EXPECT_EQ(failureOf<ZazorClient::NetworkError>(client.send(request, std::nullopt)).code(),
              NetworkFailure::cancelled);
}

// A chat file whose download is ended half way fails as cancelled, and the
// account's folder keeps no copy of what had come.
TEST_F(ZazorClientPipeline, AChatFileDownloadEndedHalfWayKeepsNoCopy)
{
    const TempDir folder;
    // The callback captures the folder by reference and is set globally. The guard below is
    // declared after the folder, so it clears the callback before the folder is destroyed, even if
    // an assertion ends the test early.
    TalkFileStore::setAccountFolder([&] { return std::optional<QString>(folder.path()); });
    const auto reset = qScopeGuard([] { TalkFileStore::setAccountFolder({}); });
    Response half;
    // The second half is held back for ten minutes, so the download is still incomplete when it is
    // cancelled.
    half.chunks = {{"the first half", std::chrono::milliseconds(0)}, {" and the rest", std::chrono::minutes(10)}};
    server.enqueue(half);
    const auto cancellation = std::make_shared<ZazorClient::Cancellation>();
    QCoro::Task<QByteArray> download = TalkFileStore::cachedTalkFile(client, "m1", "f1", cancellation);
    // Runs the event loop until the server has the request; cancelling earlier would test a
    // download that had not begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 1; }, eventWaitMs));
    cancellation->cancel();
    EXPECT_EQ(failureOf<ZazorClient::NetworkError>(std::move(download)).code(), NetworkFailure::cancelled);
    // The listing would also show a partial file left under another name; the read by key then
    // checks that the store itself finds nothing.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(TalkFileStore(folder.path()).read(TalkFileStore::key("m1", "f1")));
}

TEST_F(ZazorClientPipeline, ABearerTokenNeverFollowsARedirectToAnotherHost)
{
    LoopbackServer elsewhere;
    // Queued so that following the redirect would succeed and decode, which makes the expected
    // failure meaningful.
    elsewhere.enqueue(Response::json(200, R"({"name":"stolen"})"));
    Response redirect = Response::text(302, "");
    redirect.headers.append({QByteArray("Location"), elsewhere.baseUrl().resolved(QUrl("x")).toEncoded()});
    server.enqueue(redirect);

    const auto refused = failureOf<ZazorClient::NetworkError>(client.makeRequest<Named>("GET", "api/v1/me"));
    EXPECT_EQ(refused.code(), NetworkFailure::insecureRedirect);
    // The redirect is refused as a whole: the other server gets no request at all, not even one
    // without the token.
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

TEST_F(ZazorClientPipeline, UnusablePathSegmentsAreRefusedBeforeSending)
{
    // An empty segment would vanish into a double slash, and "." or ".." would be resolved away,
    // so the request would address a different resource than the one named.
    for (const QString& segment : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        // The path is built before failureOf is entered, so the error has to arrive through the
        // task and not be thrown while joining the segments.
        const auto error = failureOf<ZazorClient::TransportError>(
            client.makeRequest<Named>("GET", ZazorClient::Path("api/v1/items") / segment));
        EXPECT_EQ(error.kind(), ZazorClient::TransportError::Kind::invalidResponse);
    }
    // A base address with no scheme or host cannot give a complete URL, so it fails in the same
    // way, before anything is sent.
    const ZazorClient relative(testConfig(QUrl(QStringLiteral("api"))), &manager);
    failureOf<ZazorClient::TransportError>(relative.requestData("GET", "x"));
    EXPECT_EQ(server.requestCount(), 0);
    // The path is checked before authorisation, so a request that cannot be sent does not ask for
    // a token.
    EXPECT_EQ(script->tokenCalls, 0);
}

}  // namespace zazor_client_test
