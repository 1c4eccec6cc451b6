#include "platform/network/plugin/QtHttpTransport.h"

#include "platform/tests/FollowedExchange.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace qt_http_transport_test {

using namespace std::chrono_literals;
using Response = LoopbackServer::Response;

class QtHttpTransportTest : public ::testing::Test {
protected:
    LoopbackServer server;
    QtHttpTransport transport;

    QUrl at(const QString& path) const { return server.baseUrl().resolved(QUrl(path)); }
};

// The answer as the server sent it: status, headers by any case, the body's
// bytes; and the request as the caller made it.
TEST_F(QtHttpTransportTest, TellsTheAnswerAndSendsTheRequestAsMade)
{
    Response answer = Response::text(201, QByteArray("body\0bytes", 10));
    answer.headers.emplaceBack("X-Answer", "yes");
    server.enqueue(answer);
    HttpRequest request = getRequest(at(QStringLiteral("/made?q=1")));
    request.method = "PUT";
    request.headers = {{"X-First", "1"}, {"Authorization", "Bearer token"}};
    request.body = QByteArray("sent");
    FollowedExchange followed(transport, std::move(request));

    ASSERT_TRUE(waitFor([&] { return followed.finished > 0; }));
    HttpExchange& exchange = *followed.exchange;
    EXPECT_TRUE(followed.headers);
    EXPECT_TRUE(exchange.isFinished());
    EXPECT_EQ(exchange.status(), 201);
    EXPECT_EQ(exchange.failure(), NetworkFailure::none);
    EXPECT_EQ(exchange.header("x-answer"), QByteArray("yes"));
    EXPECT_EQ(exchange.header("X-Missing"), std::nullopt);
    EXPECT_EQ(followed.body, QByteArray("body\0bytes", 10));
    EXPECT_EQ(exchange.url(), at(QStringLiteral("/made?q=1")));

    ASSERT_EQ(server.requestCount(), 1);
    const LoopbackServer::Request sent = server.requests().constFirst();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.target, "/made?q=1");
    EXPECT_EQ(sent.header("X-First"), QByteArray("1"));
    EXPECT_EQ(sent.header("Authorization"), QByteArray("Bearer token"));
    EXPECT_EQ(sent.body, "sent");
}

// A failing answer is still an answer: its status and the network layer's
// code for it, number for number; a refused connection has no status.
TEST_F(QtHttpTransportTest, TellsHowAnExchangeFailed)
{
    server.enqueue(Response::text(404, "gone"));
    FollowedExchange missing(transport, getRequest(at(QStringLiteral("/missing"))));
    QUrl closed = server.baseUrl();
    {
        LoopbackServer gone;
        closed.setPort(gone.port());
    }
    FollowedExchange refused(transport, getRequest(closed));

    ASSERT_TRUE(waitFor([&] { return missing.finished > 0 && refused.finished > 0; }));
    EXPECT_EQ(missing.exchange->status(), 404);
    EXPECT_EQ(missing.exchange->failure(), NetworkFailure::contentNotFound);
    EXPECT_FALSE(failedBelowHttp(missing.exchange->failure()));
    EXPECT_EQ(missing.body, "gone");
    EXPECT_EQ(refused.exchange->status(), 0);
    EXPECT_EQ(refused.exchange->failure(), NetworkFailure::connectionRefused);
    EXPECT_FALSE(refused.exchange->errorString().isEmpty());
}

// The service's exchanges follow a redirect to their own origin only (a
// bearer token never leaves it); the others follow one to any origin as
// safe as the first.
TEST_F(QtHttpTransportTest, FollowsTheRedirectsItsPolicyAllows)
{
    LoopbackServer elsewhere;
    elsewhere.setHandler([](const LoopbackServer::Request&) { return Response::text(200, "elsewhere"); });
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<Response> {
        if (request.path() == QStringLiteral("/here"))
            return Response::text(200, "here");
        Response moved = Response::text(302, "");
        const QUrl target = request.path() == QStringLiteral("/to-here")
            ? at(QStringLiteral("/here"))
            : elsewhere.baseUrl().resolved(QUrl(QStringLiteral("/there")));
        moved.headers.emplaceBack("Location", target.toEncoded());
        return moved;
    });
    struct Case {
        const char* name;
        const char* path;
        HttpRedirects redirects;
        int status;
        NetworkFailure failure;
        QByteArray body;
    };
    const Case cases[] = {
        {"same origin, to its own host", "/to-here", HttpRedirects::sameOrigin, 200, NetworkFailure::none, "here"},
        {"same origin, to another", "/to-there", HttpRedirects::sameOrigin, 302, NetworkFailure::insecureRedirect, ""},
        {"no less safe, to another", "/to-there", HttpRedirects::noLessSafe, 200, NetworkFailure::none, "elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = getRequest(at(QString::fromLatin1(c.path)));
        request.redirects = c.redirects;
        FollowedExchange followed(transport, std::move(request));
        ASSERT_TRUE(waitFor([&] { return followed.finished > 0; }));
        EXPECT_EQ(followed.exchange->status(), c.status);
        EXPECT_EQ(followed.exchange->failure(), c.failure);
        EXPECT_EQ(followed.body, c.body);
    }
}

// An exchange that goes a transfer's time-out without a byte ends as the
// network layer reports it, a cancellation nobody asked for; one aborted
// ends at once, within abort().
TEST_F(QtHttpTransportTest, EndsWhenIdleTooLongOrAborted)
{
    Response slow;
    slow.chunks = {{"late", 3s}};
    server.enqueue(slow);
    server.enqueue(slow);
    HttpRequest idle = getRequest(at(QStringLiteral("/idle")));
    idle.timeout = 200ms;
    FollowedExchange timedOut(transport, std::move(idle));
    FollowedExchange aborted(transport, getRequest(at(QStringLiteral("/aborted"))));
    ASSERT_TRUE(server.waitForRequests(2));

    aborted.exchange->abort();
    EXPECT_EQ(aborted.finished, 1);
    EXPECT_TRUE(aborted.exchange->isFinished());
    EXPECT_EQ(aborted.exchange->failure(), NetworkFailure::cancelled);

    ASSERT_TRUE(waitFor([&] { return timedOut.finished > 0; }));
    EXPECT_EQ(timedOut.exchange->failure(), NetworkFailure::cancelled);
    EXPECT_TRUE(timedOut.body.isEmpty());
}

// Each kind of body arrives whole, and the upload's progress reaches its
// total; a form goes with the caller's boundary and its parts' headers.
TEST_F(QtHttpTransportTest, SendsEveryKindOfBody)
{
    server.setHandler([](const LoopbackServer::Request&) { return Response::text(200, "ok"); });
    // Larger than a socket's buffer: sent in several rounds.
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);

    HttpRequest streamed = getRequest(at(QStringLiteral("/streamed")));
    streamed.method = "POST";
    auto device = std::make_unique<QBuffer>();
    device->setData(bytes);
    device->open(QIODevice::ReadOnly);
    streamed.upload = std::move(device);

    HttpRequest form = getRequest(at(QStringLiteral("/form")));
    form.method = "POST";
    form.formBoundary = "test-boundary";
    form.headers = {{"Content-Type", "multipart/form-data; boundary=test-boundary"}};
    HttpFormPart named;
    named.headers = {{"Content-Disposition", "form-data; name=\"name\""}};
    named.body = "value";
    HttpFormPart file;
    file.headers = {{"Content-Disposition", "form-data; name=\"file\"; filename=\"f.bin\""},
                    {"Content-Type", "application/octet-stream"}};
    auto fileDevice = std::make_unique<QBuffer>();
    fileDevice->setData("file bytes");
    fileDevice->open(QIODevice::ReadOnly);
    QPointer<QBuffer> kept = fileDevice.get();
    file.device = std::move(fileDevice);
    form.form.push_back(std::move(named));
    form.form.push_back(std::move(file));

    FollowedExchange upload(transport, std::move(streamed));
    FollowedExchange sentForm(transport, std::move(form));
    ASSERT_TRUE(waitFor([&] { return upload.finished > 0 && sentForm.finished > 0; }));
    EXPECT_EQ(upload.exchange->status(), 200);
    EXPECT_EQ(upload.uploaded, bytes.size());
    EXPECT_EQ(upload.uploadTotal, bytes.size());
    EXPECT_EQ(sentForm.exchange->status(), 200);

    ASSERT_EQ(server.requestCount(), 2);
    for (const LoopbackServer::Request& request : server.requests()) {
        if (request.path() == QStringLiteral("/streamed")) {
            EXPECT_EQ(request.body, bytes);
            continue;
        }
        EXPECT_EQ(request.header("Content-Type"), QByteArray("multipart/form-data; boundary=test-boundary"));
        EXPECT_EQ(request.body,
                  "--test-boundary\r\n"
                  "Content-Disposition: form-data; name=\"name\"\r\n\r\n"
                  "value\r\n"
                  "--test-boundary\r\n"
                  "Content-Disposition: form-data; name=\"file\"; filename=\"f.bin\"\r\n"
                  "Content-Type: application/octet-stream\r\n\r\n"
                  "file bytes\r\n"
                  "--test-boundary--\r\n");
    }
    // The exchange keeps the devices it sends from until it goes.
    EXPECT_FALSE(kept.isNull());
    delete sentForm.exchange;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

// The transport going under a running exchange takes the exchange first,
// which its follower sees go; nothing is told after.
TEST_F(QtHttpTransportTest, TakesItsExchangesWhenItGoes)
{
    Response slow;
    slow.chunks = {{"late", 3s}};
    server.enqueue(slow);
    auto owned = std::make_unique<QtHttpTransport>();
    FollowedExchange running(*owned, getRequest(at(QStringLiteral("/running"))));
    bool gone = false;
    QObject::connect(running.exchange, &QObject::destroyed, [&] { gone = true; });
    ASSERT_TRUE(server.waitForRequests(1));

    owned.reset();
    EXPECT_TRUE(gone);
    EXPECT_EQ(running.finished, 0);
    // Nothing posted for the exchange or its reply runs later.
    QCoreApplication::processEvents();
}

}  // namespace qt_http_transport_test
