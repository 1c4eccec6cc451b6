/*
 * Runs a provider sign-in from the press of a button to a signed-in session and checks which
 * callbacks are taken on the way. The browser double opens the start address on the loopback
 * server, the fake endpoint redirects it, and the callback travels through the local socket to the
 * handoff, whose signal offers it to the web session. The model then trades the code for tokens
 * and reports through two callbacks that fill the step and error lists. Much of this happens in
 * the event loop, so the tests wait for a state before they check it.
 */
#include "DozudOru/tests/signin/SignInFixture.h"

#include "DozudOru/app/ScenePhase.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/signin/SocialSignInButtons.h"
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
    // Tests set its code, error or state before a sign-in to choose what the callback will carry.
    FakeAuthorizeEndpoint authorize;
    // Members of this class are destroyed before those of the base, so the handoff and the model
    // go while the session, the browser and the clock they use still exist.
    std::unique_ptr<UrlSchemeHandoff> handoff;
    std::unique_ptr<SocialSignInModel> model;
    QList<Session::SignInStep> steps;
    // Messages are appended and stay, so a test with several flows clears the list before each
    // one.
    QStringList errors;
    QString socket;

    void SetUp() override
    {
        // The base has to go first: it creates the session that the model refers to, and it sets a
        // direct delivery, which the delivery over the socket below replaces.
        SignInTest::SetUp();
        socket = folder.filePath(QStringLiteral("handoff"));
        handoff = std::make_unique<UrlSchemeHandoff>(QStringList{"zazor", "zazor-direct"}, socket);
        // With no address to pass on, the claim must end as the listener, since the callbacks sent
        // to this path are received here. A failure stops the setup, and GoogleTest then skips the
        // test body.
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
        // The handler reads the endpoint through the fixture and not from a copy, so a request is
        // answered with the values set at that moment. The endpoint is asked first, and the fixed
        // routes follow only if it has no answer.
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

    // Needs at least one opened address, because last() on an empty list is not allowed. After
    // several flows it reads the newest start.
    QUrlQuery startQuery() const { return QUrlQuery(browserDouble.opened.last()); }
};

TEST_F(BrowserSignInTest, AProviderSignInComesBackThroughTheSocketAndSignsIn)
{
    model->load();
    ASSERT_TRUE(waitFor([&] { return !model->isLoading(); }));
    EXPECT_EQ(model->providers(), (QStringList{"google", "apple"}));

    model->signIn(QStringLiteral("google"));
    // There is no wait between the two presses, so the google flow is still running when apple is
    // pressed.
    model->signIn(QStringLiteral("apple"));
    ASSERT_TRUE(waitFor([&] { return session->state().kind() == Session::State::Kind::signedIn; }));
    ASSERT_EQ(browserDouble.opened.size(), 1) << "a second press while a flow runs opens nothing";
    const QUrl start = browserDouble.opened.first();
    EXPECT_EQ(start.path(), QStringLiteral("/api/v1/auth/oauth/google/start"));
    // The start address as the service knows it: nothing added to it.
    QStringList names;
    // The items come in the order of the address, so the comparison below fixes the order of the
    // four names as well as their number.
    for (const auto& [name, value] : startQuery().queryItems())
        names.append(name);
    EXPECT_EQ(names, (QStringList{"platform", "flow", "challenge", "tz"}));
    const QJsonObject exchange = lastBody(QStringLiteral("/api/v1/auth/native/oauth/exchange"));
    EXPECT_EQ(exchange.value("code").toString(), QStringLiteral("oauth-code-1"));
    // The start carried the challenge and the exchange carries the verifier. Deriving the
    // challenge again from the verifier shows that both requests belong to the same flow.
    EXPECT_EQ(SocialSignIn::PKCE::challengeFor(exchange.value("verifier").toString()),
              startQuery().queryItemValue("challenge"));
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps.first(), Session::SignInStep::done());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(model->isBusy());
}

TEST_F(BrowserSignInTest, ACallbackIsTakenOnlyWhilePendingOnlyOnceAndNeverWithAState)
{
    // A browser that never comes back by itself: the test plays the callbacks.
    browserDouble.follows = false;
    // Builds a callback with a code and no state, the form that a pending flow accepts.
    const auto callback = [](const QString& code = QStringLiteral("c1")) {
        return QUrl(QStringLiteral("zazor://oauth?code=%1").arg(code));
    };
    EXPECT_FALSE(browser.offer(callback())) << "nothing pending";

    // One way for a waiting flow to end without a sign-in: the action that ends it and the
    // messages expected afterwards.
    struct Case {
        const char* name;
        std::function<void()> end;
        QStringList errors;
    };
    // A cancel by the user leaves no message, while a timeout and a provider error leave one each.
    // The timeout needs no real waiting, as the manual clock jumps ten minutes.
    const QList<Case> cases{
        {"cancelled in the application", [this] { model->cancel(); }, {}},
        {"timed out", [this] { clock.advance(std::chrono::minutes(10)); },
         {"Signing in in the browser took too long. Please try again."}},
        {"an error came back", [&] { EXPECT_TRUE(browser.offer(QUrl("zazor://oauth?error=oauth_provider_region"))); },
         {"This sign-in option isn’t available right now — sign in with an email code."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        model->signIn(QStringLiteral("google"));
        // The offers below must meet a flow that already waits for its callback; made earlier,
        // they could be refused merely because nothing was pending.
        ASSERT_TRUE(waitFor([&] { return model->isWaiting(); }));
        // The start address sends no state, so a callback that brings one cannot be its answer,
        // even with a usable code.
        EXPECT_FALSE(browser.offer(QUrl("zazor://oauth?code=c1&state=other"))) << "another start's state";
        EXPECT_TRUE(model->isWaiting()) << "a refused callback leaves the flow waiting";
        c.end();
        ASSERT_TRUE(waitFor([&] { return !model->isBusy(); }));
        EXPECT_FALSE(model->isWaiting());
        EXPECT_EQ(errors, c.errors);
        EXPECT_FALSE(browser.offer(callback())) << "after the flow ended";
        // The count covers the whole test so far, so zero here means that none of the flows up to
        // this one reached the exchange.
        EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/oauth/exchange")), 0);
    }

    // The service's callback, twice: exchanged once.
    model->signIn(QStringLiteral("google"));
    ASSERT_TRUE(waitFor([&] { return model->isWaiting(); }));
    EXPECT_TRUE(browser.offer(callback()));
    // The first callback uses up the pending flow at once: the second is refused before the event
    // loop has run the exchange, even though its code differs.
    EXPECT_FALSE(browser.offer(callback(QStringLiteral("c2"))));
    ASSERT_TRUE(waitFor([&] { return session->state().kind() == Session::State::Kind::signedIn; }));
    EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/oauth/exchange")), 1);
}

TEST_F(BrowserSignInTest, ACallbackWithAStateNeverSignsIn)
{
    // The redirect now adds a state, so the refusal is tried over the whole path through the
    // socket and not by a direct offer.
    authorize.state = QStringLiteral("stale-state");
    serve();
    model->signIn(QStringLiteral("google"));
    ASSERT_TRUE(waitFor([&] { return browserDouble.delivered.size() == 1; }));
    // Delivered means only that the double has sent the callback. The extra time lets it cross the
    // socket and lets a wrongly started exchange show up in the counts.
    QTest::qWait(100);
    EXPECT_TRUE(model->isWaiting()) << "a callback with a state answers another start";
    model->cancel();
    ASSERT_TRUE(waitFor([&] { return !model->isBusy(); }));
    EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/oauth/exchange")), 0);
    EXPECT_NE(session->state().kind(), Session::State::Kind::signedIn);
}

TEST_F(BrowserSignInTest, ProviderFailuresReadAsTheirTexts)
{
    // The error the callback brings, whether the browser opens at all, and the message expected.
    // Without an opened browser no callback comes, so that case has no error code.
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
        // Without a code the endpoint is left with the error alone to send back.
        authorize.code.reset();
        authorize.error = c.error;
        browserDouble.opens = c.opens;
        serve();
        model->signIn(QStringLiteral("google"));
        ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
        // Comparing the whole list also shows that a failure is reported once and not twice.
        EXPECT_EQ(errors, QStringList{c.text});
        EXPECT_FALSE(model->isBusy());
    }
}

}  // namespace browser_sign_in_test

namespace browser_sign_in_test {

// Back in front after the background (the program's own phase: the desktop
// reports no hidden application), the buttons load the providers again:
// the list goes and the loading line shows until they are in. Losing and
// regaining the focus alone reloads nothing.
TEST_F(BrowserSignInTest, TheProvidersLoadAgainOnAReturnFromTheBackground)
{
    SocialSignInButtons buttons(*session, browser, clock, {}, {});
    buttons.show();
    // Searches anew on each call, since a reload removes the button and a kept pointer would
    // dangle.
    const auto provider = [&] { return buttons.findChild<QWidget*>(QStringLiteral("signin.provider.google")); };
    ASSERT_TRUE(waitFor([&] { return provider() != nullptr; }));
    // Looked up once and kept: this widget survives the reload and is only shown or hidden.
    const auto* loading = buttons.findChild<QWidget*>(QStringLiteral("signin.methods.loading"));
    // The loading line is an indicator with its label.
    EXPECT_NE(loading->findChild<ProgressSpinner*>(), nullptr);
    const int loads = count(QStringLiteral("/api/v1/auth/methods"));

    // The signals are raised by hand on the shared object, so no real window has to change its
    // phase.
    Q_EMIT ScenePhase::shared().changed(ScenePhase::Phase::inactive);
    Q_EMIT ScenePhase::shared().changed(ScenePhase::Phase::active);
    EXPECT_NE(provider(), nullptr);
    EXPECT_FALSE(loading->isVisibleTo(&buttons));

    Q_EMIT ScenePhase::shared().changed(ScenePhase::Phase::background);
    Q_EMIT ScenePhase::shared().changed(ScenePhase::Phase::active);
    // Checked without a wait: the old list must be gone as soon as the signal returns, before the
    // new answer can arrive.
    EXPECT_EQ(provider(), nullptr);
    EXPECT_TRUE(loading->isVisibleTo(&buttons));
    ASSERT_TRUE(waitFor([&] { return provider() != nullptr; }));
    EXPECT_FALSE(loading->isVisibleTo(&buttons));
    // One return from the background costs one request, and the change of focus before it cost
    // none.
    EXPECT_EQ(count(QStringLiteral("/api/v1/auth/methods")), loads + 1);
}

}  // namespace browser_sign_in_test
