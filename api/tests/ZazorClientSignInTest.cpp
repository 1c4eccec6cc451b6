/*
 * Checks the account operations of the client against an in-memory transport: the path, method,
 * JSON body and use of a token for each, then how two bad answers are reported. A table pairs each
 * call with its expected request, and every row gets a new client, so counters and captured
 * requests start empty. The last test covers how the callback scheme is chosen from a variant.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/account/NativeDistribution.h"
#include "api/client/TransportError.h"
#include "api/records/AuthTokens.h"
#include "api/records/CodeRequestResult.h"
#include "api/records/LoginCodeResult.h"
#include "api/records/LoginCodeVia.h"
#include "api/schema/Schemas/AiEnergyBuyResult.h"

#include <QtCore/QJsonDocument>

namespace zazor_client_sign_in_test {

using zazor_client_test::CapturingTransport;
using zazor_client_test::run;

// One answer serves all the operations that return tokens. It is one JSON object split over two
// adjacent literals.
const QByteArray tokens =
    R"({"accessToken":"A","refreshToken":"R","expiresIn":3600,"refreshExpiresIn":86400,)"
    R"("user":{"id":"u1","email":"a@b.kz","role":"user","status":"active"}})";

// Runs an operation for its request only.
template <class T> QCoro::Task<bool> done(QCoro::Task<T> task)
{
    // Drops the result so that operations with different result types fit the one std::function
    // type in the table. A failure still passes through the co_await, so an answer that does not
    // decode fails its row.
    co_await std::move(task);
    co_return true;
}

// A client over a capturing transport whose authorisation counts its use.
struct Fixture {
    // The transport and auth must be declared before the client, whose initialiser uses both.
    CapturingTransport transport;
    std::shared_ptr<zazor_client_test::AuthScript> auth = std::make_shared<zazor_client_test::AuthScript>();
    ZazorClient client{zazor_client_test::testConfig(QUrl("https://svc.test/")), nullptr,
                       zazor_client_test::scriptedAuth(auth), transport.transport()};

    // Reads the first captured request, so one must exist. A missing or empty body gives an empty
    // object, which does not equal any body expected below.
    QJsonObject body() const { return QJsonDocument::fromJson(transport.requests.at(0).body.value_or("")).object(); }
};

TEST(ZazorClientSignIn, SendsTheOperationsBodies)
{
    struct Case {
        const char* path;
        QByteArray answer;
        std::function<QCoro::Task<bool>(const ZazorClient&)> call;
        QJsonObject body;
        // Whether the operation asks for an access token before sending.
        bool authorised;
    };
    // Bodies are compared as whole objects, so an absent option must leave its key out and not
    // send null. The Apple sign-in without names has two keys and with them four; buying energy
    // adds "enable" when it is true and omits it when false. The enumerator _auto is sent as
    // "auto".
    const Case cases[] = {
        {"/api/v1/auth/native/code/request", R"({"sent":true})",
         [](const ZazorClient& c) { return done(c.requestLoginCode("a@b.kz", LoginCodeVia::_auto)); },
         {{"email", "a@b.kz"}, {"via", "auto"}}, false},
        {"/api/v1/auth/native/code/verify", tokens,
         [](const ZazorClient& c) { return done(c.verifyLoginCode("a@b.kz", "123456")); },
         {{"email", "a@b.kz"}, {"code", "123456"}}, false},
        {"/api/v1/auth/native/oauth/exchange", tokens,
         [](const ZazorClient& c) { return done(c.exchangeOAuthCode("c1", "v1")); },
         {{"code", "c1"}, {"verifier", "v1"}}, false},
        {"/api/v1/auth/native/apple", tokens,
         [](const ZazorClient& c) { return done(c.signInWithApple("idt", "n1", std::nullopt, std::nullopt)); },
         {{"identityToken", "idt"}, {"nonce", "n1"}}, false},
        {"/api/v1/auth/native/apple", tokens,
         [](const ZazorClient& c) { return done(c.signInWithApple("idt", "n1", QString("Aru"), QString("Sa"))); },
         {{"identityToken", "idt"}, {"nonce", "n1"}, {"givenName", "Aru"}, {"familyName", "Sa"}}, false},
        {"/api/v1/auth/native/login/mfa", tokens,
         [](const ZazorClient& c) { return done(c.verifyNativeMfa("ch", "654321")); },
         {{"challengeId", "ch"}, {"code", "654321"}}, false},
        {"/api/v1/auth/native/refresh", tokens, [](const ZazorClient& c) { return done(c.refreshTokens("R0")); },
         {{"refreshToken", "R0"}}, false},
        {"/api/v1/auth/native/logout", R"({"success":true})",
         [](const ZazorClient& c) { return done(c.logout("R0")); }, {{"refreshToken", "R0"}}, true},
        {"/api/v1/me/ai/energy", R"({"energy":{"packs":[],"left":1,"total":1,"today":0,"dailyLimit":5,"active":true},"balance":3})",
         [](const ZazorClient& c) { return done(c.buyAiEnergy(50, "req1", false)); },
         {{"size", 50}, {"requestId", "req1"}}, true},
        {"/api/v1/me/ai/energy", R"({"energy":{"packs":[],"left":1,"total":1,"today":0,"dailyLimit":5,"active":true},"balance":3})",
         [](const ZazorClient& c) { return done(c.buyAiEnergy(50, "req1", true)); },
         {{"size", 50}, {"requestId", "req1"}, {"enable", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new fixture for each row keeps index 0 and the token count tied to that row's one
        // call.
        Fixture f;
        f.transport.answers.append({200, c.answer});
        run(c.call(f.client));
        // Stops the test here if nothing was sent, since the lines below index the first request.
        ASSERT_EQ(f.transport.requests.size(), 1);
        EXPECT_EQ(f.transport.requests.at(0).method, QByteArray("POST"));
        EXPECT_EQ(f.transport.requests.at(0).url.path(), QString::fromLatin1(c.path));
        EXPECT_EQ(f.body(), c.body);
        // Signing in and refreshing work without an access token; signing out and buying energy
        // ask for one once.
        EXPECT_EQ(f.auth->tokenCalls, c.authorised ? 1 : 0);
    }
}

TEST(ZazorClientSignIn, ARefusalIsNotAnsweredByARenewal)
{
    Fixture f;
    // The 401 answers the refresh call itself. Renewing in response would send another refresh, so
    // the error must reach the caller with the server's message and no refresh call.
    f.transport.answers.append({401, R"({"error":{"code":"auth","message":"Invalid refresh token"}})"});
    const auto error = zazor_client_test::failureOf<ZazorClient::APIError>(f.client.refreshTokens("R0"));
    EXPECT_EQ(error.status, 401);
    EXPECT_EQ(error.message, QStringLiteral("Invalid refresh token"));
    EXPECT_EQ(f.auth->refreshCalls, 0);

    // A sign-out's answer must carry its "success".
    Fixture logout;
    logout.transport.answers.append({200, R"({"ok":true})"});
    // The status is 200, so this is not an APIError: the body lacks the required key and fails as
    // a decoding error.
    EXPECT_EQ(zazor_client_test::failureOf<ZazorClient::TransportError>(logout.client.logout("R0")).kind(),
              ZazorClient::TransportError::Kind::decoding);
}

TEST(NativeDistribution, CallbackScheme)
{
    // Only the exact string selects the direct scheme. A trailing space, the same text as a
    // QByteArray, or an invalid variant falls back to "zazor", so the value is neither trimmed nor
    // converted.
    EXPECT_EQ(NativeDistribution::callbackScheme(QVariant(QStringLiteral("zazor-direct"))),
              QStringLiteral("zazor-direct"));
    EXPECT_EQ(NativeDistribution::callbackScheme(QVariant(QStringLiteral("zazor-direct "))), QStringLiteral("zazor"));
    EXPECT_EQ(NativeDistribution::callbackScheme(QVariant(QByteArray("zazor-direct"))), QStringLiteral("zazor"));
    EXPECT_EQ(NativeDistribution::callbackScheme(QVariant()), QStringLiteral("zazor"));
    // Called without an argument, it uses its default source, which gives "zazor" in the test
    // program.
    EXPECT_EQ(NativeDistribution::callbackScheme(), QStringLiteral("zazor"));
}

}  // namespace zazor_client_sign_in_test
