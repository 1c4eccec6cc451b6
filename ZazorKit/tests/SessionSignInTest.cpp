/*
 * Drives a Session through its ways of signing in and checks what reaches the service, the state,
 * the secret store and the settings. Each test builds a SessionWorld whose scripted service hands
 * out answers in the order they were queued, so an answer has to be queued before the call that
 * consumes it. A completed sign-in stores the tokens and the user and turns the state to signedIn;
 * a pending second factor or a refused code must leave all of that as it was.
 */
#include "ZazorKit/tests/SessionTestSupport.h"

namespace session_test {

using Kind = Session::State::Kind;

TEST(SessionSignIn, EachFirstFactorAcceptsTheTokensItIsAnswered)
{
    struct Case {
        const char* path;
        std::function<QCoro::Task<Session::SignInStep>(Session&)> call;
    };
    const Case cases[] = {
        {"/api/v1/auth/native/code/verify", [](Session& s) { return s.signIn("a@b.kz", "123456"); }},
        {"/api/v1/auth/native/oauth/exchange", [](Session& s) { return s.signInWithOAuthCode("code1", "verifier1"); }},
        {"/api/v1/auth/native/apple",
         [](Session& s) { return s.signInWithApple("id-token", "nonce1", std::nullopt, std::nullopt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SessionWorld world;
        run(world.session->restore());
        world.session->setShowsSignIn(true);
        world.service.answer(200, tokensJson("u1", "A1", "R1"));

        EXPECT_EQ(run(c.call(*world.session)), Session::SignInStep::done());
        // The exact list also shows that restore() with an empty store sent no request of its own.
        ASSERT_EQ(world.service.paths(), QStringList{c.path});
        EXPECT_EQ(world.kind(), Kind::signedIn);
        EXPECT_EQ(world.userId(), QStringLiteral("u1"));
        EXPECT_FALSE(world.session->showsSignIn());
        EXPECT_EQ(world.stored("refreshToken"), QStringLiteral("R1"));
        // Compared as parsed JSON, so key order and spacing in the stored text do not matter.
        EXPECT_EQ(QJsonDocument::fromJson(world.stored("user").value_or("").toUtf8()),
                  QJsonDocument::fromJson(userJson("u1")));
        EXPECT_EQ(run(world.token()), QStringLiteral("A1"));
    }
}

TEST(SessionSignIn, ASecondFactorStoresNothingUntilItIsCompleted)
{
    SessionWorld world;
    run(world.session->restore());
    // This answer carries a challenge and no tokens, so signIn() has nothing to store and the
    // state stays guest.
    world.service.answer(200, R"({"requiresMfa":true,"challengeId":"ch1"})");
    EXPECT_EQ(run(world.session->signIn("a@b.kz", "123456")), Session::SignInStep::mfa("ch1"));
    EXPECT_EQ(world.kind(), Kind::guest);
    EXPECT_EQ(world.secrets->count(), 0);

    world.service.answer(200, tokensJson("u1", "A1", "R1"));
    run(world.session->completeMfa("ch1", "654321"));
    EXPECT_EQ(world.service.paths().last(), QStringLiteral("/api/v1/auth/native/login/mfa"));
    // Index 1 is the second request; index 0 was the sign-in that opened the challenge.
    EXPECT_EQ(world.service.body(1), QJsonObject({{"challengeId", "ch1"}, {"code", "654321"}}));
    EXPECT_EQ(world.kind(), Kind::signedIn);
    EXPECT_TRUE(world.stored("refreshToken") && world.stored("user"));
}

TEST(SessionSignIn, ARejectedCodeLeavesALocalSessionAsItWas)
{
    SessionWorld world;
    world.session->startLocal();
    zazor_client_test::CapturingTransport local;
    world.session->useLocalClient(deviceClient(local.transport()));
    const Session::State before = world.session->state();
    world.service.answer(400, errorJson("Invalid code"));

    const auto error = failureOf<ZazorClient::APIError>(world.session->signIn("a@b.kz", "000000"));
    EXPECT_EQ(error.message, QStringLiteral("Invalid code"));
    EXPECT_EQ(world.session->state(), before);
    EXPECT_TRUE(world.defaults.value("localWorkspaceActive").toBool());
    EXPECT_EQ(world.secrets->count(), 0);
    // The session's client must still lead to the device. Had the failed sign-in switched it, this
    // request would go to the service and local.requests would stay empty.
    run(world.session->client().requestData("GET", "api/v1/items"));
    EXPECT_EQ(local.requests.size(), 1);
}

TEST(SessionSignIn, SigningInFromLocalModeKeepsTheLocalUserForItsMove)
{
    SessionWorld world;
    world.session->startLocal();
    // Read before signing in, because afterwards userId() gives u1.
    const QString localId = world.userId();
    world.signIn("u1", "A1", "R1");

    EXPECT_EQ(world.kind(), Kind::signedIn);
    EXPECT_FALSE(world.defaults.value("localWorkspaceActive").toBool());
    ASSERT_TRUE(world.session->savedLocalUser());
    EXPECT_EQ(world.session->savedLocalUser()->id, localId);
}

}  // namespace session_test
