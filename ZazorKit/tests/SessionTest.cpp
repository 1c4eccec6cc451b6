/*
 * Checks a Session's life around sign-in: restoring at start, renewing and handing out access
 * tokens, signing out, changing the user, choosing a client and buying energy. A typical test
 * scripts the service, signs in as u1 with A1 and R1, moves the manual clock, then compares the
 * token handed out with the state, the secret store and the recorded requests. Answers are
 * consumed in queue order, so the order of scripting is part of each test. Held answers keep a
 * renewal in flight while the test changes something underneath it. The log test swaps the
 * process-wide message handler and puts it back.
 */
#include "ZazorKit/tests/SessionTestSupport.h"

#include "api/schema/Schemas/AiEnergyBuyResult.h"
#include "platform/async/AfterFirstPaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtTest/QSignalSpy>

namespace session_test {

using Kind = Session::State::Kind;

const QString refreshPath = QStringLiteral("/api/v1/auth/native/refresh");
const QString logoutPath = QStringLiteral("/api/v1/auth/native/logout");

// ---- Start-up ----------------------------------------------------------------

TEST(SessionRestore, RestoresFromTheKeychainOrTheLocalWorkspace)
{
    // With none, nothing is scripted because no request is expected; if one were sent anyway, the
    // request count at the end of the loop would catch it.
    enum class Answer { none, network, refused, renewed };
    struct Case {
        const char* name;
        const char* refreshToken;
        QByteArray user;
        bool localActive;
        Answer answer;
        Kind kind;
        const char* userId;
        const char* keptToken;  // the keychain's refresh token afterwards
    };
    // The two network rows differ in the stored user alone. A readable user is shown as signed in,
    // an unreadable one leaves a guest, and R1 is kept both times for a later start. A refusal
    // removes the token even though the user was readable. In the last row the user u2 can come
    // from the answer alone, since none was stored.
    const Case cases[] = {
        {"nothing stored", nullptr, {}, false, Answer::none, Kind::guest, "<none>", nullptr},
        {"local workspace active", nullptr, {}, true, Answer::none, Kind::local, "local1", nullptr},
        {"offline with a stored user", "R1", userJson("u1"), false, Answer::network, Kind::signedIn, "u1", "R1"},
        {"offline with an unreadable user", "R1", "{not json", false, Answer::network, Kind::guest, "<none>", "R1"},
        {"refresh token refused", "R1", userJson("u1"), false, Answer::refused, Kind::guest, "<none>", nullptr},
        {"renewed without a stored user", "R1", {}, false, Answer::renewed, Kind::signedIn, "u2", "R2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWorld world;
        if (c.refreshToken)
            world.store("refreshToken", c.refreshToken);
        if (!c.user.isEmpty())
            world.store("user", c.user);
        if (c.localActive) {
            world.defaults.setValue("localWorkspaceActive", true);
            world.defaults.setValue("localWorkspaceUser", userJson("local1"));
        }
        switch (c.answer) {
        case Answer::none: break;
        case Answer::network: world.service.failNetwork(); break;
        case Answer::refused: world.service.answer(401, errorJson("Invalid refresh token")); break;
        case Answer::renewed: world.service.answer(200, tokensJson("u2", "A2", "R2")); break;
        }

        run(world.session->restore());

        EXPECT_EQ(world.kind(), c.kind);
        EXPECT_EQ(world.userId(), QString::fromLatin1(c.userId));
        EXPECT_EQ(world.stored("refreshToken"), c.keptToken ? std::optional<QString>(c.keptToken) : std::nullopt);
        // A stored refresh token costs exactly one renewal request and its absence none, with or
        // without a local workspace.
        EXPECT_EQ(world.service.count(refreshPath), c.refreshToken ? 1 : 0);
    }
}

// A start with the local workspace active still reads the keychain first:
// while the secret store is being set up the state stays loading; a token
// left there (a sign-out that failed to remove it) then signs in without the
// local workspace ever being shown, and with none the workspace opens.
TEST(SessionRestore, ReadsTheKeychainBeforeReopeningTheLocalWorkspace)
{
    for (const bool tokenLeft : {false, true}) {
        SCOPED_TRACE(tokenLeft ? "a token left" : "no token");
        SessionWorld world;
        world.defaults.setValue("localWorkspaceActive", true);
        world.defaults.setValue("localWorkspaceUser", userJson("local1"));
        if (tokenLeft) {
            world.store("refreshToken", "R1");
            world.store("user", userJson("u1"));
            world.service.answer(200, tokensJson("u1", "A2", "R2"));
        }
        // Connected before restore() starts, so a brief pass through the local state would be
        // recorded even if a later state replaced it.
        QList<Kind> passed;
        QObject::connect(world.session.get(), &Session::stateChanged, world.session.get(),
                         [&] { passed.append(world.kind()); });
        // Taken after the entries are written, so that an increase comes from restore().
        const int readsBefore = world.secrets->readCount();
        world.secrets->holdSetUp();
        AfterFirstPaint::beginWaiting();
        QCoro::Task<> restoring = world.session->restore();
        // A few turns of the event loop give a restore that fails to wait for the set-up the
        // chance to show it before the checks.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(world.kind(), Kind::loading) << "nothing is decided before the store is set up";
        EXPECT_EQ(world.secrets->readCount(), readsBefore);

        world.secrets->finishSetUp();
        // The restore has to finish here although painted() is called only afterwards, so it must
        // not depend on the first paint.
        run(std::move(restoring));
        AfterFirstPaint::painted();
        EXPECT_GT(world.secrets->readCount(), readsBefore);
        EXPECT_EQ(world.kind(), tokenLeft ? Kind::signedIn : Kind::local);
        EXPECT_EQ(world.userId(), QString::fromLatin1(tokenLeft ? "u1" : "local1"));
        EXPECT_FALSE(passed.contains(Kind::local) && tokenLeft) << "the local workspace never showed first";
    }
}

TEST(SessionRestore, ShowsTheStoredUserBeforeTheRenewalAnswers)
{
    SessionWorld world;
    world.store("refreshToken", "R1");
    world.store("user", userJson("u1"));
    // Held, so that the state can be checked between the request and its answer.
    world.service.answerHeld(200, tokensJson("u1", "A2", "R2"));

    // The task starts running when it is created and comes back here once it suspends, so the
    // state can be read before anything is awaited.
    auto restoring = world.session->restore();
    EXPECT_EQ(world.kind(), Kind::signedIn);
    world.service.release();
    run(std::move(restoring));
    EXPECT_EQ(world.stored("refreshToken"), QStringLiteral("R2"));
    EXPECT_EQ(run(world.token()), QStringLiteral("A2"));
}

// ---- Tokens ------------------------------------------------------------------

TEST(SessionTokens, OneRenewalServesEveryCallerThatWaits)
{
    SessionWorld world;
    world.signIn("u1", "A1", "R1");
    // tokensJson() gives a token 3600 seconds by default, so two hours puts A1 well past its end.
    world.clock.advance(std::chrono::hours(2));
    world.service.answerHeld(200, tokensJson("u1", "A2", "R2"));

    // All three calls run up to their wait before the answer is released. They have to share one
    // request: a second would find the script empty and get a 500.
    auto first = world.token();
    auto second = world.token();
    auto third = world.refresh();
    EXPECT_EQ(world.service.count(refreshPath), 1);
    // Request 0 was the sign-in, so request 1 is the renewal.
    EXPECT_EQ(world.service.body(1).value("refreshToken").toString(), QStringLiteral("R1"));
    world.service.release();

    EXPECT_EQ(run(std::move(first)), QStringLiteral("A2"));
    EXPECT_EQ(run(std::move(second)), QStringLiteral("A2"));
    EXPECT_EQ(run(std::move(third)), QStringLiteral("A2"));
    // The hour of A2 counts from the advanced clock, so this call is served without another
    // request.
    EXPECT_EQ(run(world.token()), QStringLiteral("A2"));
    EXPECT_EQ(world.service.count(refreshPath), 1);
    EXPECT_EQ(world.stored("refreshToken"), QStringLiteral("R2"));
}

TEST(SessionTokens, RenewsWithinAMinuteOfExpiry)
{
    struct Case {
        int secondsLeft;
        bool renews;
    };
    // With 59 seconds left the clock has moved 3541 seconds and the token is renewed. With exactly
    // 60 left, after 3540 seconds, A1 is still handed out, so the limit lies strictly below 60.
    for (const Case c : {Case{59, true}, Case{60, false}, Case{61, false}}) {
        SCOPED_TRACE(c.secondsLeft);
        SessionWorld world;
        world.signIn("u1", "A1", "R1");
        world.clock.advance(std::chrono::seconds(3600 - c.secondsLeft));
        // Queued in every case; where no renewal is due, the answer stays unused.
        world.service.answer(200, tokensJson("u1", "A2", "R2"));

        EXPECT_EQ(run(world.token()), c.renews ? QStringLiteral("A2") : QStringLiteral("A1"));
        EXPECT_EQ(world.service.count(refreshPath), c.renews ? 1 : 0);
    }
}

// The session hands out the token it holds to every request, not only to the
// first one after a sign-in or a renewal.
TEST(SessionTokens, EveryCallerGetsTheTokenHeld)
{
    SessionWorld world;
    world.signIn("u1", "A1", "R1");
    // Each call finishes before the next one starts, unlike the overlapping callers in
    // OneRenewalServesEveryCallerThatWaits.
    const auto tokens = [&world](int callers) {
        QList<std::optional<QString>> handed;
        for (int i = 0; i < callers; ++i)
            handed.append(run(world.token()));
        return handed;
    };
    EXPECT_EQ(tokens(2), QList<std::optional<QString>>({"A1", "A1"}));

    world.clock.advance(std::chrono::hours(2));
    // One answer for three callers: a second renewal would get the 500 of an empty script and
    // raise the count checked at the end.
    world.service.answer(200, tokensJson("u1", "A2", "R2"));
    EXPECT_EQ(tokens(3), QList<std::optional<QString>>({"A2", "A2", "A2"}));
    EXPECT_EQ(world.service.count(refreshPath), 1);
}

TEST(SessionTokens, OnlyTheThreeRefusalsForgetTheAccount)
{
    struct Case {
        int status;  // 0: no network
        const char* message;
        bool forgets;
    };
    // Status and message have to match as a pair. A 401 with another text, or a known text under
    // 404 or 500, keeps the account, and so does a missing network. Forgetting in those cases
    // would sign the user out over a failure that may pass.
    const Case cases[] = {
        {401, "Invalid refresh token", true},
        {401, "Refresh token expired", true},
        {404, "User not found or inactive", true},
        {401, "Token revoked", false},
        {404, "Invalid refresh token", false},
        {500, "Refresh token expired", false},
        {0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.message);
        SessionWorld world;
        world.signIn("u1", "A1", "R1");
        world.clock.advance(std::chrono::hours(2));
        if (c.status)
            world.service.answer(c.status, errorJson(c.message));
        else
            world.service.failNetwork();

        // A failed renewal hands out the token held, or none once forgotten.
        EXPECT_EQ(run(world.token()), c.forgets ? std::nullopt : std::optional<QString>("A1"));
        EXPECT_EQ(world.kind(), c.forgets ? Kind::guest : Kind::signedIn);
        EXPECT_EQ(world.stored("refreshToken"), c.forgets ? std::nullopt : std::optional<QString>("R1"));
        EXPECT_EQ(world.stored("user").has_value(), !c.forgets);
        // The two entries are the refresh token and the user. They are removed together, so no
        // user is left behind without a token.
        EXPECT_EQ(world.secrets->count(), c.forgets ? 0 : 2);
    }
}

TEST(SessionTokens, NoRefreshTokenNoRequest)
{
    SessionWorld world;
    run(world.session->restore());
    EXPECT_EQ(run(world.token()), std::nullopt);
    // An explicit refresh() is no exception: without a refresh token there is nothing to send, so
    // it also ends with no token and no request.
    EXPECT_EQ(run(world.refresh()), std::nullopt);
    EXPECT_TRUE(world.service.requests.isEmpty());
}

// A renewal that answers after the account changed must leave the new state
// alone: its tokens, or its refusal, belong to the refresh token it sent.
TEST(SessionTokens, ALateRenewalDoesNotTouchAChangedAccount)
{
    enum class Change { signOut, otherAccount };
    struct Case {
        const char* name;
        Change change;
        bool refused;
        Kind kind;
        const char* userId;
        const char* token;
        const char* refreshToken;
    };
    const Case cases[] = {
        {"tokens after sign-out", Change::signOut, false, Kind::guest, "<none>", nullptr, nullptr},
        {"tokens after another sign-in", Change::otherAccount, false, Kind::signedIn, "u2", "B1", "S1"},
        {"refusal after another sign-in", Change::otherAccount, true, Kind::signedIn, "u2", "B1", "S1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWorld world;
        world.signIn("u1", "A1", "R1");
        // A renewal after a 401: the access token still serves the logout.
        if (c.refused)
            world.service.answerHeld(401, errorJson("Invalid refresh token"));
        else
            world.service.answerHeld(200, tokensJson("u1", "A2", "R2"));
        // This asks for a renewal although A1 has not expired. The request takes the held step off
        // the script before it waits, so the answers queued next go to the logout or to the new
        // sign-in and not to the renewal.
        auto waiting = world.refresh();

        if (c.change == Change::signOut) {
            world.service.answer(200, R"({"success":true})");
            run(world.session->signOut());
        } else {
            world.signIn("u2", "B1", "S1");
        }
        world.service.release();

        // The late caller gets nothing even when another account is signed in. Handing it B1 would
        // let a request begun for u1 run as u2.
        EXPECT_EQ(run(std::move(waiting)), std::nullopt);
        EXPECT_EQ(world.kind(), c.kind);
        EXPECT_EQ(world.userId(), QString::fromLatin1(c.userId));
        const auto expected = [](const char* text) { return text ? std::optional<QString>(text) : std::nullopt; };
        EXPECT_EQ(run(world.token()), expected(c.token));
        EXPECT_EQ(world.stored("refreshToken"), expected(c.refreshToken));
    }
}

TEST(SessionTokens, AClientPinnedToAnAccountGetsNoTokenOfAnother)
{
    SessionWorld world;
    world.signIn("u1", "A1", "R1");
    const ZazorClient pinned = world.session->client(QStringLiteral("u1"));
    EXPECT_EQ(run(pinned.auth().token()), QStringLiteral("A1"));
    // The pin is a condition on the current account and does not select one: while u1 is signed
    // in, a client pinned to u2 gets no token.
    EXPECT_EQ(run(world.session->client(QStringLiteral("u2")).auth().token()), std::nullopt);

    // The account changes while the pinned client waits for a renewal.
    world.service.answerHeld(200, tokensJson("u1", "A2", "R2"));
    auto waiting = pinned.auth().refresh();
    // The renewal has already left with R1, so this sign-in replaces the account underneath it.
    world.signIn("u2", "B1", "S1");
    world.service.release();
    EXPECT_EQ(run(std::move(waiting)), std::nullopt);
    // The pinned client stays bound to u1 and gets nothing now, while the unpinned one used by
    // world.token() follows the session to u2.
    EXPECT_EQ(run(pinned.auth().token()), std::nullopt);
    EXPECT_EQ(run(world.token()), QStringLiteral("B1"));
}

TEST(SessionTokens, ClientsOfAGoneSessionGetNoToken)
{
    SessionWorld world;
    world.signIn("u1", "A1", "R1");
    // Taken before the session is destroyed, because a client may outlive it. Both calls must then
    // still complete, with no token, and must not wait for an answer that cannot come.
    const ZazorClient client = world.session->onlineClient();
    world.session.reset();
    EXPECT_EQ(run(client.auth().token()), std::nullopt);
    EXPECT_EQ(run(client.auth().refresh()), std::nullopt);
}

TEST(SessionTokens, AFailedKeychainWriteKeepsTheSessionInMemory)
{
    SessionWorld world;
    // A sign-in writes two entries, the refresh token and the user. Both writes fail here, so the
    // store stays empty and A1 is served from memory.
    world.secrets->failNextWrites(2);
    world.signIn("u1", "A1", "R1");

    EXPECT_EQ(world.kind(), Kind::signedIn);
    EXPECT_EQ(run(world.token()), QStringLiteral("A1"));
    EXPECT_EQ(world.secrets->count(), 0);
}

// ---- Sign-out, user, clients -------------------------------------------------

TEST(SessionSignOut, LogsOutAtTheServiceAndForgetsEverything)
{
    struct Case {
        const char* name;
        bool signedIn;
        bool logoutFails;
    };
    // In the second case the logout request fails and the account must be forgotten all the same.
    // The third stays a guest, so its queued answer is not consumed and no logout is expected.
    for (const Case c : {Case{"signed in", true, false}, Case{"logout fails", true, true},
                         Case{"no refresh token", false, false}}) {
        SCOPED_TRACE(c.name);
        SessionWorld world;
        run(world.session->restore());
        if (c.signedIn)
            world.signIn("u1", "A1", "R1");
        if (c.logoutFails)
            world.service.failNetwork();
        else
            world.service.answer(200, R"({"success":true})");

        run(world.session->signOut());

        EXPECT_EQ(world.kind(), Kind::guest);
        EXPECT_EQ(world.secrets->count(), 0);
        EXPECT_EQ(run(world.token()), std::nullopt);
        EXPECT_EQ(world.service.count(logoutPath), c.signedIn ? 1 : 0);
        if (c.signedIn) {
            // The logout names the refresh token being given up. It is request 1, as restore()
            // sent nothing and the sign-in was request 0.
            EXPECT_EQ(world.service.body(1).value("refreshToken").toString(), QStringLiteral("R1"));
        }
    }
}

TEST(SessionUser, UpdatesOnlyTheCurrentUser)
{
    SessionWorld world;
    run(world.session->restore());
    AuthUser renamed = AuthUser::fromJson(QJsonDocument::fromJson(userJson("u1")).object());
    renamed.name = QStringLiteral("Renamed");

    // A guest has no current user, so the update must neither create one nor write to the store.
    world.session->update(renamed);
    EXPECT_EQ(world.kind(), Kind::guest);
    EXPECT_EQ(world.secrets->count(), 0);

    world.signIn("u1", "A1", "R1");
    // Created after the sign-in, so that the state changes of the sign-in are not counted.
    QSignalSpy changes(world.session.get(), &Session::stateChanged);
    AuthUser other = renamed;
    other.id = QStringLiteral("u9");
    world.session->update(other);
    EXPECT_EQ(world.userId(), QStringLiteral("u1"));
    EXPECT_EQ(changes.count(), 0);

    world.session->update(renamed);
    EXPECT_EQ(world.session->user(), renamed);
    EXPECT_EQ(world.stored("user"), QString::fromUtf8(JsonWriter::serialize(renamed)));
    // An update that changes nothing must not notify again. The count of 1 covers the ignored
    // update for u9, the real change and this repeat.
    world.session->update(renamed);
    EXPECT_EQ(changes.count(), 1);
}

TEST(SessionClient, LocalModeWithoutItsClientRefusesEveryRequest)
{
    SessionWorld world;
    world.session->startLocal();
    // startLocal() alone brings no client for the device. Until useLocalClient() is called, a
    // request is refused with 403 and must not fall through to the online service.
    const auto refused = failureOf<ZazorClient::APIError>(world.session->client().requestData("GET", "api/v1/items"));
    EXPECT_EQ(refused, ZazorClient::APIError(403, "account_required", "An account is required for this feature"));
    EXPECT_TRUE(world.service.requests.isEmpty());

    zazor_client_test::CapturingTransport local;
    local.answers.append({200, "local"});
    world.session->useLocalClient(deviceClient(local.transport()));
    EXPECT_EQ(run(world.session->client().requestData("GET", "api/v1/items")), QByteArray("local"));
    EXPECT_EQ(local.requests.size(), 1);
}

TEST(SessionEnergy, RepeatsTheRequestIdOfAFailedPurchase)
{
    SessionWorld world;
    run(world.session->restore());
    // The refusal comes from the session itself: nothing is scripted, and no request is recorded
    // either as guest or in local mode.
    const auto guest = failureOf<ZazorClient::APIError>(world.session->buyAiEnergy(50, false));
    EXPECT_EQ(guest, ZazorClient::APIError(401, "account_required", "An account is required"));
    world.session->startLocal();
    EXPECT_THROW(run(world.session->buyAiEnergy(50, false)), ZazorClient::APIError);
    EXPECT_TRUE(world.service.requests.isEmpty());

    world.signIn("u1", "A1", "R1");
    // Index 0 is the sign-in, 1 the purchase that fails with 503, 2 its repeat and 3 the purchase
    // of 100.
    const auto requestIdOf = [&](int index) { return world.service.body(index).value("requestId").toString(); };
    const QByteArray bought =
        R"({"energy":{"packs":[],"left":50,"total":50,"today":0,"dailyLimit":100,"active":true},"balance":7})";
    world.service.answer(503, errorJson("busy"));
    EXPECT_THROW(run(world.session->buyAiEnergy(50, true)), ZazorClient::APIError);
    world.service.answer(200, bought);
    world.service.answer(200, bought);
    EXPECT_EQ(run(world.session->buyAiEnergy(50, true)).balance, 7);
    run(world.session->buyAiEnergy(100, false));

    ASSERT_EQ(world.service.requests.size(), 4);
    EXPECT_FALSE(requestIdOf(1).isEmpty());
    // The repeat carries the id of the failed attempt, which lets the receiver recognise both as
    // one purchase. The purchase of 100, made after the success, needs an id of its own, or it
    // could be taken for the earlier one.
    EXPECT_EQ(requestIdOf(2), requestIdOf(1));
    EXPECT_NE(requestIdOf(3), requestIdOf(1));
    // The keys combine the user id with the amount bought. After a success neither entry may
    // remain.
    EXPECT_FALSE(world.defaults.contains("aiEnergy.pending.u1.50"));
    EXPECT_FALSE(world.defaults.contains("aiEnergy.pending.u1.100"));
}

}  // namespace session_test

namespace session_test {

// A Qt message handler is a plain function with no context argument, so it reaches the test's list
// through this pointer. It is set only while the logging test runs.
QStringList* capturedLog = nullptr;

// Receives every message Qt passes on while it is installed, whatever the category. It
// dereferences capturedLog unchecked, so the pointer has to be set before installation.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLog->append(message);
}

TEST(SessionLogging, NeverWritesATokenToTheLog)
{
    QStringList log;
    capturedLog = &log;
    // Turns on all levels of the matching categories, so that debug output is examined along with
    // warnings.
    QLoggingCategory::setFilterRules(QStringLiteral("app.zazor.client.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    {
        // The inner scope destroys the world while the handler is still installed, so messages
        // logged during destruction are captured too.
        SessionWorld world;
        world.secrets->failNextWrites(1);
        // Long, unusual token texts, because something as short as A1 could appear in a log line
        // by coincidence.
        world.signIn("u1", "access-7f3c", "refresh-9d2e");
        world.clock.advance(std::chrono::hours(2));
        world.service.failNetwork();
        run(world.token());
        // A 401 with this message does not forget the account, so the refresh token is still there
        // for the sign-out that follows.
        world.service.answer(401, errorJson("Token revoked"));
        run(world.refresh());
        world.service.failNetwork();
        run(world.session->signOut());
        // The sign-out has emptied the store, so a token and a broken user are put back directly.
        // This takes restore() through both an unreadable user and a refused token.
        world.store("refreshToken", "refresh-9d2e");
        world.store("user", "{broken");
        world.service.answer(401, errorJson("Invalid refresh token"));
        run(world.session->restore());
    }
    // The handler is removed before the pointer is cleared. In the opposite order, a message
    // arriving in between would be appended through a null pointer.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    capturedLog = nullptr;

    // Without a minimum number of lines, the loop could pass over an empty log and prove nothing.
    EXPECT_GE(log.size(), 5);
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains("access-7f3c") || line.contains("refresh-9d2e")) << line.toStdString();
    }
}

}  // namespace session_test
