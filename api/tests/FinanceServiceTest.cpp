/*
 * Runs a ZazorClient over QtHttpTransport against a server on loopback, so that authorization,
 * decoding, form encoding and the outbox are checked on requests that really travel. The fixture
 * joins the scripted service, the transport, the scripted sign-in and the client; a test first
 * scripts its answers and then calls the client through run for a result or failureOf for an
 * error. The sign-in script starts with the token "first" while the service accepts "second", so a
 * test that is not about renewal sets auth->token before its first call.
 */
#include "api/tests/FinanceFixtures.h"
#include "api/tests/ZazorClientTestSupport.h"

#include "testing/LoopbackServer.h"

#include "api/client/APIError.h"
#include "api/client/TransportError.h"
#include "api/finance/FinanceOutbox.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "platform/network/plugin/QtHttpTransport.h"

#include <memory>

namespace finance_service_test {

using namespace zazor_client_test;
using namespace Components::Schemas;
namespace f = finance_fixtures;

// The finance endpoints on loopback: each route ("GET /api/v1/finance")
// answers its scripted body to the token it accepts and 401 to any other.
class FinanceService {
public:
    FinanceService()
    {
        // The handler reads acceptedToken and answers at the time of each request, so a test may
        // change either between two calls. It captures this, so the service has to stay at one
        // address for as long as the server can call it.
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            if (request.header("Authorization") != "Bearer " + acceptedToken)
                return LoopbackServer::Response::json(401, R"({"error":{"code":"unauthorized","message":"Sign in"}})");
            const QByteArray route = request.method + ' ' + request.path().toUtf8();
            // The key is the method, a space and the path. The operations test sends a query with
            // limit 30 and still finds its answer under the bare path.
            if (const auto answer = answers.constFind(route); answer != answers.constEnd())
                return *answer;
            return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"No route"}})");
        });
    }

    void answer(const QByteArray& route, const QByteArray& body, int status = 200)
    {
        // A second answer for the same route replaces the first.
        answers.insert(route, LoopbackServer::Response::json(status, body));
    }

    LoopbackServer server;
    QByteArray acceptedToken = "second";
    QHash<QByteArray, LoopbackServer::Response> answers;
};

class FinanceServiceTest : public ::testing::Test {
protected:
    // The order of these members matters: client is built from the server's address, a pointer to
    // manager and the shared auth, so it is declared last and destroyed first.
    FinanceService service;
    QtHttpTransport manager;
    std::shared_ptr<AuthScript> auth = std::make_shared<AuthScript>();
    ZazorClient client{testConfig(service.server.baseUrl()), &manager, scriptedAuth(auth)};
};

// The first token is refused; the client renews it once, asks again with
// the new one, and the caller sees only the second answer.
TEST_F(FinanceServiceTest, ARefusedTokenIsRenewedOnceAndTheRequestRepeated)
{
    service.answer("GET /api/v1/finance", f::overview);
    EXPECT_EQ(run(client.finance()).profile.baseAsset, QStringLiteral("KZT"));
    EXPECT_EQ(auth->refreshCalls, 1);
    // Two requests for one call: the refused one with "first" and the repeated one with "second".
    ASSERT_EQ(service.server.requestCount(), 2);
    EXPECT_EQ(service.server.requests().at(0).header("Authorization"), QByteArray("Bearer first"));
    EXPECT_EQ(service.server.requests().at(1).header("Authorization"), QByteArray("Bearer second"));

    // Without a new token the 401 is the answer.
    auth->renewed = std::nullopt;
    // Neither "first" nor "second" is accepted from here on, so the call meets a 401 whichever of
    // them the client holds.
    service.acceptedToken = "third";
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.finance()).status, 401);
}

// An unknown word of a closed set fails the whole answer, and says so, so
// that the screen can ask for an update of the program; a missing key is an
// ordinary decoding failure.
TEST_F(FinanceServiceTest, AnswersANewerProgramWouldReadFailAsSuch)
{
    auth->token = "second";
    QByteArray overview = f::overview;
    // The overview fixture has an empty account list, so the account is spliced in before its kind
    // is changed. QByteArray::replace does nothing when the text is not found, so both steps
    // depend on the exact spelling and spacing of the fixtures.
    overview.replace(R"("accounts":[])", QByteArray(R"("accounts":[)") + f::account + "]");
    overview.replace(R"("kind":"card")", R"("kind":"brokerage")");
    service.answer("GET /api/v1/finance", overview);
    const auto unknown = failureOf<ZazorClient::TransportError>(client.finance());
    EXPECT_EQ(unknown.kind(), ZazorClient::TransportError::Kind::decoding);
    EXPECT_TRUE(unknown.isUnknownWord());

    QByteArray page = QByteArray(R"({"items":[)") + f::operation + "]}";
    // The key goes together with its comma, which keeps the page valid JSON; otherwise the failure
    // would be about syntax and not about the missing key.
    page.replace(R"("tags":[],)", "");
    service.answer("GET /api/v1/finance/operations", page);
    FinanceOperationsQuery query;
    query.limit = 30;
    const auto missing = failureOf<ZazorClient::TransportError>(client.financeOperations(query));
    EXPECT_EQ(missing.kind(), ZazorClient::TransportError::Kind::decoding);
    EXPECT_FALSE(missing.isUnknownWord());
    EXPECT_TRUE(missing.message().contains("tags"));
}

// The statement arrives as a form the service can split: one part "file"
// with the bytes unchanged.
TEST_F(FinanceServiceTest, StatementUploadArrivesAsOneFormPart)
{
    auth->token = "second";
    service.answer("POST /api/v1/finance/imports", f::preview);
    // The line ends and the zero byte are there to catch a body treated as text or as a C string.
    // The zero is appended as a QByteArray of its own because a plain literal would be cut off at
    // it.
    const QByteArray statement = QByteArray("Date;Amount\r\n01.03.2026;-1500\r\n") + QByteArray(1, '\0') + "end";
    const FinanceImportPreview preview = run(client.uploadFinanceImport("март.csv", statement));
    EXPECT_EQ(preview._import.id, QStringLiteral("im1"));

    ASSERT_EQ(service.server.requestCount(), 1);
    const LoopbackServer::Request sent = service.server.requests().at(0);
    const QByteArray type = sent.header("Content-Type").value_or("");
    // "boundary=" is 9 characters long. In the body each delimiter is the header's value with "--"
    // before it, and the closing one has "--" after it too.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
    ASSERT_TRUE(sent.body.startsWith(boundary + "\r\n"));
    ASSERT_TRUE(sent.body.endsWith("\r\n" + boundary + "--\r\n"));
    // The first empty line ends the part's headers; adding its 4 bytes gives the offset where the
    // file's own bytes begin.
    const qsizetype headEnd = sent.body.indexOf("\r\n\r\n") + 4;
    // The file name is expected as raw UTF-8, not percent-encoded.
    EXPECT_TRUE(sent.body.left(headEnd).contains("name=\"file\"; filename=\"" + QString("март.csv").toUtf8() + "\""));
    EXPECT_TRUE(sent.body.left(headEnd).contains("Content-Type: text/csv"));
    EXPECT_EQ(sent.body.mid(headEnd, statement.size()), statement);
    // The 6 bytes are the line break before the closing delimiter (2) and the "--" and line break
    // after it (4). The equality leaves no room for a second part.
    EXPECT_EQ(sent.body.size(), headEnd + statement.size() + boundary.size() + 6);
}

// The outbox sends through the client: a refusal marks its entry and the
// flush goes on; a busy service ends the flush with the rest waiting.
TEST_F(FinanceServiceTest, OutboxFlushesThroughTheClient)
{
    auth->token = "second";
    FinanceOutbox outbox;
    for (const char* id : {"e1", "e2", "e3"}) {
        FinanceOperationDraft draft;
        draft.at = QDateTime::currentDateTimeUtc();
        draft.from = FinanceLeg{"a1", "KZT", id};
        outbox.add(draft, QString::fromLatin1(id), draft.at);
    }
    const ZazorClient sender = client;
    // The captured client lives in the lambda object and not in the coroutine's frame, so send
    // must outlive the flush. The entry is taken by value, which puts a copy into the frame that
    // stays valid across the co_await.
    const FinanceOutbox::Send send = [sender](FinanceOutbox::Entry entry) -> QCoro::Task<void> {
        co_await sender.createFinanceOperation(entry.draft, entry.id, entry.sourceKey,
                                               entry.source.value_or(FinanceSource::manual),
                                               entry.needsReview.value_or(false));
    };
    // Tells a refusal of one entry from a service that cannot answer now: 422 gives false, 503
    // gives true. An error that is not an APIError, such as a broken connection, also counts as
    // transient, so the entry is kept for later.
    const auto isTransient = [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const ZazorClient::APIError& refusal) {
            return refusal.status == 401 || refusal.status == 408 || refusal.status == 429 || refusal.status >= 500;
        } catch (...) {
            return true;
        }
    };
    // Gives the text stored as the entry's failure: the service's error code, or an empty string
    // for an error that carries none.
    const auto reason = [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const ZazorClient::APIError& refusal) {
            return refusal.code;
        } catch (...) {
            return QString();
        }
    };

    int calls = 0;
    // Takes the place of the fixture's handler, so in this test neither the token nor the scripted
    // answers are consulted.
    service.server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        ++calls;
        // Entries are recognised by their id in the body, which relies on the client writing
        // compact JSON without a space after the colon.
        if (request.body.contains(R"("id":"e1")"))
            return LoopbackServer::Response::json(422, R"({"error":{"code":"invalid_account","message":"No"}})");
        if (request.body.contains(R"("id":"e2")"))
            return LoopbackServer::Response::json(200, f::operation);
        return LoopbackServer::Response::json(503, R"({"error":{"code":"busy","message":"Later"}})");
    });
    EXPECT_EQ(run(outbox.flush(send, isTransient, reason)), 1);
    EXPECT_EQ(calls, 3);
    // e2 was accepted and is gone. e1 stays with its failure recorded, and e3 stays without one,
    // so waiting() returns e3 alone.
    ASSERT_EQ(outbox.entries().size(), 2);
    EXPECT_EQ(outbox.entries().at(0).failure, std::optional<QString>("invalid_account"));
    EXPECT_EQ(outbox.waiting().size(), 1);
    EXPECT_EQ(outbox.waiting().at(0).id, QStringLiteral("e3"));
}

}  // namespace finance_service_test
