#include "DozudOru/tests/signin/SignInFixture.h"

#include "DozudOru/signin/SocialSignInModel.h"
#include "platform/urls/UrlSchemeHandoff.h"
#include "ZazorKit/session/SocialSignIn.h"
#include "testing/FakeAuthorizeEndpoint.h"

#include <QtTest/QTest>

#include <QtCore/QUrlQuery>

namespace browser_sign_in_test {

using sign_in_fixture::SignInTest;

// The provider block over the loopback service: its start address
// redirects (through the fake authorise endpoint) to the callback, which
// reaches the running program over its local socket, as a second start of
// the program would hand it.
class BrowserSignInTest : public SignInTest {
protected:
    FakeAuthorizeEndpoint authorize;
    std::unique_ptr<UrlSchemeHandoff> handoff;
    std::unique_ptr<SocialSignInModel> model;
    QList<Session::SignInStep> steps;
    QStringList errors;
    QString socket;

    void SetUp() override
    {
        SignInTest::SetUp();
        socket = folder.filePath(QStringLiteral("handoff"));
        handoff = std::make_unique<UrlSchemeHandoff>(QStringList{"zazor", "zazor-direct"}, socket);
        ASSERT_EQ(handoff->claim(std::nullopt), UrlSchemeHandoff::Claim::listening);
        QObject::connect(handoff.get(), &UrlSchemeHandoff::received, handoff.get(),
                         [this](const QUrl& url) { browser.offer(url); });
        browserDouble.setDeliver([this](const QUrl& url) { UrlSchemeHandoff::send(url, socket); });
        serve();
        model = std::make_unique<SocialSignInModel>(
            *session, browser, clock, [this](const Session::SignInStep& step) { steps.append(step); },
            [this](const QString& text) { errors.append(text); });
    }

    void serve()
    {
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            if (std::optional<LoopbackServer::Response> redirect = authorize.answer(request))
                return redirect;
            if (request.path() == QLatin1String("/api/v1/auth/methods"))
                return LoopbackServer::Response::json(200, R"({"providers":["google","apple"],"password":false})");
            if (request.path() == QLatin1String("/api/v1/auth/native/oauth/exchange"))
                return LoopbackServer::Response::json(200, sign_in_fixture::tokens);
            return std::nullopt;
        });
    }

    QUrlQuery startQuery() const { return QUrlQuery(browserDouble.opened.last()); }
};

TEST_F(BrowserSignInTest, AProviderSignInComesBackThroughTheSocketAndSignsIn)
{
    model->load();
    ASSERT_TRUE(waitFor([&] { return !model->isLoading(); }));
    EXPECT_EQ(model->providers(), (QStringList{"google", "apple"}));

    model->signIn(QStringLiteral("google"));
    model->signIn(QStringLiteral("apple"));
    ASSERT_TRUE(waitFor([&] { return session->state().kind() == Session::State::Kind::signedIn; }));
    ASSERT_EQ(browserDouble.opened.size(), 1) << "a second press while a flow runs opens nothing";
    const QUrl start = browserDouble.opened.first();
    EXPECT_EQ(start.path(), QStringLiteral("/api/v1/auth/oauth/google/start"));
    EXPECT_EQ(startQuery().queryItemValue("state").size(), 64);
    const QJsonObject exchange = lastBody(QStringLiteral("/api/v1/auth/native/oauth/exchange"));
    EXPECT_EQ(exchange.value("code").toString(), QStringLiteral("oauth-code-1"));
    EXPECT_EQ(SocialSignIn::PKCE::challengeFor(exchange.value("verifier").toString()),
              startQuery().queryItemValue("challenge"));
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps.first(), Session::SignInStep::done());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(model->isBusy());
}

TEST_F(BrowserSignInTest, ACallbackIsTakenOnlyWhilePendingOnlyOnceAndOnlyWithItsState)
{
    // A browser that never comes back by itself: the test plays the callbacks.
    browserDouble.follows = false;
    const auto callback = [this](const QString& state, const QString& code = QStringLiteral("c1")) {
        return QUrl(QStringLiteral("zazor://oauth?code=%1&state=%2").arg(code, state));
    };
    EXPECT_FALSE(browser.offer(callback(QStringLiteral("any")))) << "nothing pending";

    struct Case {
        const char* name;
        std::function<void(const QString& state)> end;
        QStringList errors;
    };
    const QList<Case> cases{
        {"cancelled in the application", [this](const QString&) { model->cancel(); }, {}},
        {"timed out", [this](const QString&) { clock.advance(std::chrono::minutes(10)); },
         {"Signing in in the browser took too long. Please try again."}},
        {"an error came back", [&](const QString& state) {
             EXPECT_TRUE(browser.offer(QUrl("zazor://oauth?error=oauth_provider_region&state=" + state)));
         },
         {"This sign-in option isn’t available right now — sign in with an email code."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        model->signIn(QStringLiteral("google"));
        ASSERT_TRUE(waitFor([&] { return model->isWaiting(); }));
        const QString state = startQuery().queryItemValue("state");
        EXPECT_FALSE(browser.offer(callback(QStringLiteral("forged")))) << "another state";
        EXPECT_TRUE(model->isWaiting()) << "a refused callback leaves the flow waiting";
        c.end(state);
        ASSERT_TRUE(waitFor([&] { return !model->isBusy(); }));
        EXPECT_FALSE(model->isWaiting());
        EXPECT_EQ(errors, c.errors);
        EXPECT_FALSE(browser.offer(callback(state))) << "after the flow ended";
        EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/oauth/exchange")), 0);
    }

    // The right callback, twice: exchanged once.
    model->signIn(QStringLiteral("google"));
    ASSERT_TRUE(waitFor([&] { return model->isWaiting(); }));
    const QString state = startQuery().queryItemValue("state");
    EXPECT_TRUE(browser.offer(callback(state)));
    EXPECT_FALSE(browser.offer(callback(state, QStringLiteral("c2"))));
    ASSERT_TRUE(waitFor([&] { return session->state().kind() == Session::State::Kind::signedIn; }));
    EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/oauth/exchange")), 1);
}

TEST_F(BrowserSignInTest, AForgedStateFromTheServiceSideNeverSignsIn)
{
    authorize.state = QStringLiteral("stale-state");
    serve();
    model->signIn(QStringLiteral("google"));
    ASSERT_TRUE(waitFor([&] { return browserDouble.delivered.size() == 1; }));
    QTest::qWait(100);
    EXPECT_TRUE(model->isWaiting()) << "the stale callback is not this flow's";
    model->cancel();
    ASSERT_TRUE(waitFor([&] { return !model->isBusy(); }));
    EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/oauth/exchange")), 0);
    EXPECT_NE(session->state().kind(), Session::State::Kind::signedIn);
}

TEST_F(BrowserSignInTest, ProviderFailuresReadAsTheirTexts)
{
    struct Case {
        std::optional<QString> error;
        bool opens;
        QString text;
    };
    const QList<Case> cases{
        {QStringLiteral("oauth_email_collision"), true,
         "An account with this email already exists — sign in with a code and link Google in settings."},
        {QStringLiteral("oauth_denied"), true, "Couldn’t sign in — please try again."},
        {std::nullopt, false, "Couldn’t sign in — please try again."},
    };
    for (const Case& c : cases) {
        errors.clear();
        authorize.code.reset();
        authorize.error = c.error;
        browserDouble.opens = c.opens;
        serve();
        model->signIn(QStringLiteral("google"));
        ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
        EXPECT_EQ(errors, QStringList{c.text});
        EXPECT_FALSE(model->isBusy());
    }
}

}  // namespace browser_sign_in_test
