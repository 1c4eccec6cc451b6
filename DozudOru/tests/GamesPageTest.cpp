#include "DozudOru/mainwindow/GamesNavigation.h"
#include "DozudOru/mainwindow/GamesPage.h"
#include "DozudOru/mainwindow/GamesWebPage.h"
#include "DozudOru/mainwindow/GamesWebView.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "l10n/generated/Desktop.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace games_page_test {

using namespace main_tab_test_support;
// The application state's fixture has a scripted service of its own, which
// a source compiled beside this one may bring in.
using main_tab_test_support::ScriptedService;

// A target is the request path with the language added, plus the fragment held separately. An
// empty path, or one that is just "#", stands for "/games". The split is at the first '#', so
// "/games/islands?room=r1#invite=t#2" gives the fragment "invite=t#2", and an empty fragment
// counts as none.
TEST(GamesPage, TargetsCarryTheLanguageAndKeepTheFragmentApart)
{
    struct Case {
        const char* path;
        GamesPage::Target target;
    };
    const Case cases[] = {
        {"/games", {"/games?lang=ru", std::nullopt}},
        {"", {"/games?lang=ru", std::nullopt}},
        {"/games/room?x=1", {"/games/room?x=1&lang=ru", std::nullopt}},
        {"/games#top", {"/games?lang=ru", QString("top")}},
        {"/games/islands?room=r1#invite=t#2", {"/games/islands?room=r1&lang=ru", QString("invite=t#2")}},
        {"#", {"/games?lang=ru", std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamesPage::target(c.path, "ru"), c.target) << c.path;
}

class GamesPageAddress : public ::testing::Test {
protected:
    // The client is built from this service's transport, so the service has to be declared before
    // it.
    ScriptedService service;
    ZazorClient client = ZazorClient(config(), nullptr).onDevice(service.transport());
    QUrl base{"https://api.example.test/"};
};

// The fragment is not part of what the service is asked for: "/games#top" is sent as next
// "/games?lang=ru", and "#top" is put back on the one-time address that comes in reply. Checking
// the request body as well as the result catches a fragment that leaks into the request.
TEST_F(GamesPageAddress, TheHandOverLeadsToThePageWithItsFragment)
{
    service.handler = [](const ZazorClient::Request&) {
        return ZazorClient::Response{200, R"({"path":"/auth/handoff/one-time","next":"/games?lang=ru"})"};
    };
    const QUrl url = runTask(GamesPage::pageURL("/games#top", client, base, "ru"));
    EXPECT_EQ(url, QUrl("https://api.example.test/auth/handoff/one-time#top"));
    EXPECT_EQ(service.paths(), QList<QString>{"api/v1/auth/native/handoff"});
    EXPECT_EQ(service.lastBody("api/v1/auth/native/handoff"), QJsonObject({{"next", "/games?lang=ru"}}));
}

// Two ways of getting no hand-over end alike, in the plain page with its language: an error answer
// (401), and a 200 whose path does not make a usable address. Neither surfaces as a failure to the
// caller.
TEST_F(GamesPageAddress, WithoutAHandOverThePlainPageOpens)
{
    service.handler = [](const ZazorClient::Request&) {
        return ZazorClient::Response{401, R"({"error":{"code":"account_required","message":"no"}})"};
    };
    EXPECT_EQ(runTask(GamesPage::pageURL("/games/room?x=1", client, base, "kk")),
              QUrl("https://api.example.test/games/room?x=1&lang=kk"));
    service.handler = [](const ZazorClient::Request&) { return ZazorClient::Response{200, R"({"path":"a b:c","next":"x"})"}; };
    EXPECT_EQ(runTask(GamesPage::pageURL("", client, base, "en")), QUrl("https://api.example.test/games?lang=en"));
}

// The hand-over path is resolved against the base address, and the result must agree with it in
// scheme, host and port and carry no user name or password. Otherwise the answer is dropped and
// the plain page is opened instead. Port 443 written out equals the https default, so it passes,
// while 8443 does not.
TEST_F(GamesPageAddress, AHandOverIsFollowedOnlyOnTheServicesOwnOrigin)
{
    struct Case {
        const char* handoff;
        // Null means the hand-over must be turned down, with the plain page expected in its place.
        const char* opened;
    };
    const QString plain = QStringLiteral("https://api.example.test/games?lang=en");
    const Case cases[] = {
        {"/auth/handoff/h1", "https://api.example.test/auth/handoff/h1"},
        {"auth/handoff/h2", "https://api.example.test/auth/handoff/h2"},
        {"https://api.example.test/auth/handoff/h3", "https://api.example.test/auth/handoff/h3"},
        {"https://api.example.test:443/auth/h4", "https://api.example.test:443/auth/h4"},
        {"https://elsewhere.example/auth/handoff/h", nullptr},
        {"//elsewhere.example/auth/handoff/h", nullptr},
        {"http://api.example.test/auth/handoff/h", nullptr},
        {"https://api.example.test:8443/auth/handoff/h", nullptr},
        {"https://user:pw@api.example.test/auth/handoff/h", nullptr},
        {"https://api.example.test.elsewhere.example/h", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        const QByteArray body = QJsonDocument(QJsonObject{{"path", c.handoff}, {"next", "/games?lang=en"}}).toJson();
        // The body is captured by value, so the handler does not depend on the loop's local
        // variable.
        service.handler = [body](const ZazorClient::Request&) { return ZazorClient::Response{200, body}; };
        const QUrl opened = runTask(GamesPage::pageURL("/games", client, base, "en"));
        EXPECT_EQ(opened, QUrl(c.opened ? QString::fromLatin1(c.opened) : plain)) << c.handoff;
    }
}

// The decision depends on the address, the page's own address and the frame that asks. Web
// addresses on the page's host load; on another host they load in an embedded frame but go to the
// browser from the main frame or a new window. A subdomain counts as another host, and letter case
// in the host makes no difference.
TEST(GamesNavigation, WebAndEngineAddressesLoadAndThePageStaysOnItsHost)
{
    using GamesNavigation::Decision;
    using GamesNavigation::Frame;
    struct Case {
        const char* url;
        // The same address can get different answers by frame: "about:blank" loads in an embedded
        // frame and is refused as a new window.
        Frame frame;
        Decision decision;
    };
    const char* page = "https://api.example.test/games";
    const Case cases[] = {
        {"", Frame::main, Decision::load},
        {"about:blank", Frame::sub, Decision::load},
        {"about:srcdoc", Frame::sub, Decision::load},
        {"about:blank", Frame::newWindow, Decision::refuse},
        {"https://api.example.test/games/room", Frame::main, Decision::load},
        {"https://API.example.test:443/x", Frame::newWindow, Decision::load},
        // The host alone decides: the service's host on another scheme or
        // port stays in the page.
        {"http://api.example.test/games", Frame::main, Decision::load},
        {"https://api.example.test:8443/games", Frame::main, Decision::load},
        {"http://api.example.test:8080/x", Frame::newWindow, Decision::load},
        {"ws://api.example.test/socket", Frame::main, Decision::refuse},
        {"https://elsewhere.example/page", Frame::main, Decision::openInBrowser},
        {"https://elsewhere.example/page", Frame::newWindow, Decision::openInBrowser},
        {"http://elsewhere.example/page", Frame::main, Decision::openInBrowser},
        {"https://elsewhere.example/embed", Frame::sub, Decision::load},
        {"https://sub.api.example.test/", Frame::main, Decision::openInBrowser},
        // The documents a game builds without a host load in any frame,
        // but open no window.
        {"data:text/html,hi", Frame::main, Decision::load},
        {"data:text/html;base64,aGk=", Frame::sub, Decision::load},
        {"blob:https://api.example.test/6f1c2a9e-3b4d-4e5f-8a7b-9c0d1e2f3a4b", Frame::main, Decision::load},
        {"blob:https://api.example.test/6f1c2a9e-3b4d-4e5f-8a7b-9c0d1e2f3a4b", Frame::sub, Decision::load},
        {"data:text/html,hi", Frame::newWindow, Decision::refuse},
        {"blob:https://api.example.test/6f1c2a9e-3b4d-4e5f-8a7b-9c0d1e2f3a4b", Frame::newWindow, Decision::refuse},
        // No other scheme leaves the page, from any frame.
        {"mailto:someone@example.test", Frame::main, Decision::refuse},
        {"mailto:someone@example.test", Frame::sub, Decision::refuse},
        {"magnet:?xt=urn:btih:0123456789abcdef", Frame::main, Decision::refuse},
        {"magnet:?xt=urn:btih:0123456789abcdef", Frame::sub, Decision::refuse},
        {"zazor:voice", Frame::main, Decision::refuse},
        {"zazor:voice", Frame::sub, Decision::refuse},
        {"zazor://voice", Frame::sub, Decision::refuse},
        {"zazor://intent/say", Frame::newWindow, Decision::refuse},
        {"javascript:alert(1)", Frame::main, Decision::refuse},
        {"javascript:alert(1)", Frame::sub, Decision::refuse},
        {"file:///etc/passwd", Frame::main, Decision::refuse},
        {"file:///etc/passwd", Frame::sub, Decision::refuse},
        {"ftp://elsewhere.example/file", Frame::main, Decision::refuse},
        {"smb://elsewhere.example/share", Frame::sub, Decision::refuse},
        {"https:no-host", Frame::sub, Decision::refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamesNavigation::decide(QUrl(c.url), QUrl(page), c.frame), c.decision)
            << c.url << " in frame " << int(c.frame);
    // A page not yet opened has no host of its own.
    EXPECT_EQ(GamesNavigation::decide(QUrl(page), QUrl(), Frame::main), Decision::openInBrowser);
}

// A cookie is removed when its domain equals the base address's host exactly and its name is one
// of the sign-in names, compared with letter case. A cookie of a parent domain, or one whose
// domain starts with a dot, stays.
TEST(GamesNavigation, OnlyTheServicesOwnSignInCookiesGo)
{
    struct Case {
        const char* base;
        const char* domain;
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"https://api.example.test/", "api.example.test", "accessToken", true},
        {"https://api.example.test/", "api.example.test", "refreshToken", true},
        {"https://api.example.test/", "api.example.test", "tokenExpiresIn", true},
        {"https://api.example.test/", ".api.example.test", "accessToken", false},
        {"https://api.example.test/", "elsewhere.example", "accessToken", false},
        {"https://api.example.test/", "example.test", "refreshToken", false},
        {"https://api.example.test/", "api.example.test", "gameState", false},
        {"https://api.example.test/", "api.example.test", "accesstoken", false},
        {"http://127.0.0.1:3000/", "127.0.0.1", "accessToken", true},
        {"file:///games", "", "accessToken", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamesNavigation::isSignInCookie(QUrl(c.base), c.domain, c.name), c.removed)
            << c.base << " " << c.domain << " " << c.name;
}

// A web view that does what it is asked without a web engine: it keeps a
// store of cookies and records what it loads.
class FakeGamesPage final : public GamesWebPage {
public:
    // The defaulted comparison lets a test compare whole lists of cookies, order included.
    struct Cookie {
        QString domain;
        QByteArray name;
        bool operator==(const Cookie&) const = default;
    };
    // Lives in the fixture rather than in the page, so a test can fill in the cookies before the
    // sheet is shown and read the results whatever becomes of the page.
    struct Record {
        QList<Cookie> cookies;
        QList<QUrl> loaded;
        // The service's requests made before the cookies were removed.
        qsizetype requestsBeforeRemoval = -1;
        // Whether its window was on screen when the web view was made.
        bool madeOnScreen = false;
        // A copy of the callbacks the sheet passed in. Tests call them in the engine's place, to
        // ask whether an address may load or to report that the engine failed.
        Hooks hooks;
    };

    // The widget gets the parent as its Qt owner, while this object deletes it too; the destructor
    // relies on the guarded pointer to settle which comes first.
    FakeGamesPage(const Hooks& hooks, QWidget* parent, Record& record, const ScriptedService& service)
        : widget_(new QWidget(parent)), record_(record), service_(service)
    {
        widget_->setObjectName(QStringLiteral("games.web"));
        record_.hooks = hooks;
        // Has to be read here, at construction, since the window is shown later in any case.
        // Without a parent it stays false.
        record_.madeOnScreen = parent && parent->window()->isVisible();
    }
    // If the parent has already deleted the widget, the QPointer is null and deleting it does
    // nothing; otherwise the widget goes here and leaves its parent's list of children.
    ~FakeGamesPage() override { delete widget_; }

    QWidget* widget() const override { return widget_; }
    void removeCookies(CookiePick pick, std::function<void()> done) override
    {
        // Taken before anything is removed, so a hand-over requested too early shows up as a
        // higher count. The initial -1 remains if removal is never asked for.
        record_.requestsBeforeRemoval = service_.requests.size();
        record_.cookies.removeIf([&](const Cookie& cookie) { return pick(cookie.domain, cookie.name); });
        // The store confirms later, as a real one does.
        QTimer::singleShot(10, widget_, std::move(done));
    }
    void load(const QUrl& url) override { record_.loaded.append(url); }

private:
    QPointer<QWidget> widget_;
    Record& record_;
    const ScriptedService& service_;
};

// Members are destroyed after the views, which are locals of the tests, so the callbacks and
// references a view holds into the fixture stay valid for its whole life.
class GamesSheet : public ::testing::Test {
protected:
    ScriptedService service;
    TestSession test{service.transport()};
    BrowserSpy browser;
    FakeGamesPage::Record page;
    // Counts calls of the sheet's close callback. The callback does nothing else, so the sheet
    // still exists after a dismissal and a test can go on examining it.
    int dismissals = 0;

    // The service's requests of the sign-in.
    qsizetype signInRequests = 0;

    // Signs in an account through the scripted service. The handler must be in place before
    // signIn, as the code check is answered with the tokens and the user; other requests get the
    // hand-over answer.
    void SetUp() override
    {
        service.handler = [](const ZazorClient::Request& request) {
            if (ScriptedService::pathOf(request) == QLatin1String("api/v1/auth/native/code/verify"))
                return ZazorClient::Response{200, R"({"accessToken":"a1","refreshToken":"r1","expiresIn":3600,)"
                                                  R"("refreshExpiresIn":86400,"user":{"id":"acc1",)"
                                                  R"("email":"acc1@example.test","role":"user","status":"active"}})"};
            return ZazorClient::Response{200, R"({"path":"/auth/handoff/x","next":"/games?lang=en"})"};
        };
        runTask(test.session.signIn(QStringLiteral("acc1@example.test"), QStringLiteral("123456")));
        ASSERT_TRUE(test.session.user().has_value());
        // The base line for later counts: requests beyond this number were made after the sign-in.
        signInRequests = service.requests.size();
    }
    // A sheet without a web view (a build without it, or an engine that
    // cannot start here), unless `withPage`.
    std::unique_ptr<GamesWebView> show(const QUrl& base, const QString& path = "/games", bool withPage = false)
    {
        // A factory that returns null is how the sheet learns that there is no web view to use.
        GamesWebPage::Factory makePage = [](const GamesWebPage::Hooks&, QWidget*) { return nullptr; };
        if (withPage)
            makePage = [this](const GamesWebPage::Hooks& hooks, QWidget* parent) {
                return std::make_unique<FakeGamesPage>(hooks, parent, page, service);
            };
        auto view = std::make_unique<GamesWebView>(path, test.session, [this] { ++dismissals; }, base, makePage);
        view->resize(620, 600);
        view->show();
        return view;
    }
};

// Follows the whole path of a successful visit: sign-in cookies removed, hand-over asked for, page
// loaded, links sorted between page and browser, and the sheet closed by its button.
TEST_F(GamesSheet, ThePageShowsInTheSheetAfterTheSignInCookiesWent)
{
    // The first three must go. "gameState" must stay because of its name, and the last one because
    // of its host, although its name is a sign-in name.
    page.cookies = {{"api.example.test", "accessToken"}, {"api.example.test", "refreshToken"},
                    {"api.example.test", "tokenExpiresIn"}, {"api.example.test", "gameState"},
                    {"elsewhere.example", "accessToken"}};
    auto view = show(QUrl("https://api.example.test/"), "/games#top", true);
    // The load is the last step of the chain, so once it is recorded the removal and the hand-over
    // request can be checked without further waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loaded.isEmpty(); }, eventWaitMs));
    EXPECT_EQ(page.loaded, QList<QUrl>{QUrl("https://api.example.test/auth/handoff/x#top")});
    EXPECT_EQ(page.requestsBeforeRemoval, signInRequests) << "the cookies go before the hand-over is asked for";
    EXPECT_EQ(page.cookies, (QList<FakeGamesPage::Cookie>{{"api.example.test", "gameState"},
                                                          {"elsewhere.example", "accessToken"}}));
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(view->findChild<QWidget*>("games.web")->isVisible());
    // A web view added to a window on screen makes the window anew, which
    // throws the sheet off its place over its window.
    EXPECT_FALSE(page.madeOnScreen);

    // The page's own links stay, links elsewhere go to the browser, an
    // embedded frame shows what it shows.
    EXPECT_TRUE(page.hooks.mayLoad(QUrl("https://api.example.test/games/room"), GamesNavigation::Frame::main));
    EXPECT_TRUE(page.hooks.mayLoad(QUrl("https://video.example/embed"), GamesNavigation::Frame::sub));
    // A refusal has a side effect: the address is passed to the browser during the call, which is
    // why both refused links appear in `browser.opened` below, in order, and the embedded frame's
    // address does not.
    EXPECT_FALSE(page.hooks.mayLoad(QUrl("https://elsewhere.example/rules"), GamesNavigation::Frame::main));
    EXPECT_FALSE(page.hooks.mayLoad(QUrl("https://elsewhere.example/shop"), GamesNavigation::Frame::newWindow));
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://elsewhere.example/rules"), QUrl("https://elsewhere.example/shop")}));

    // The close button lies over the playing page and closes the sheet.
    auto* close = view->findChild<QToolButton*>("games.close");
    ASSERT_NE(close, nullptr);
    // childAt returns the topmost child at a point, so the page's widget would be returned if it
    // covered the button.
    EXPECT_EQ(view->childAt(close->geometry().center()), close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
}

// A failure reported after loading has begun still moves the page to the browser and closes the
// sheet. The scripted service gives the same hand-over each time, so the expected address does not
// depend on whether the sheet asks for a new one.
TEST_F(GamesSheet, AWebViewThatCannotStartHandsThePageToTheBrowser)
{
    auto view = show(QUrl("https://api.example.test/"), "/games", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loaded.isEmpty(); }, eventWaitMs));
    page.hooks.failed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissals == 1; }, eventWaitMs));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://api.example.test/auth/handoff/x")});
}

// Having no web view is not an error: the browser gets the one-time address and the sheet closes
// itself, still holding that address and no page.
TEST_F(GamesSheet, WithoutTheWebViewThePageOpensInTheBrowserAndTheSheetCloses)
{
    auto view = show(QUrl("https://api.example.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissals == 1; }, eventWaitMs));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://api.example.test/auth/handoff/x")});
    EXPECT_EQ(view->url(), QUrl("https://api.example.test/auth/handoff/x"));
    EXPECT_EQ(view->page(), nullptr);
}

// With neither the web view nor a browser to take the page, the sheet
// stays and says why, as when the web view cannot start; it offers the
// plain page's link (never the one-time hand-over) and another try, which
// opens the page once a browser takes it.
TEST_F(GamesSheet, WithNoBrowserEitherTheSheetSaysWhyAndOffersAWayOn)
{
    // Without handlers for these schemes, QDesktopServices falls back on the platform's own way of
    // opening addresses, which this test counts on failing.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    for (const bool withPage : {false, true}) {
        SCOPED_TRACE(withPage);
        auto view = show(QUrl("https://api.example.test/"), "/games#top", withPage);
        if (withPage) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loaded.isEmpty(); }, eventWaitMs));
            // From here both passes meet: a web view that failed and one that never existed lead
            // to the same attempt at a browser.
            page.hooks.failed();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->failed(); }, eventWaitMs));
        EXPECT_EQ(dismissals, 0);
        auto* failure = view->findChild<EmptyStateView*>("games.noBrowser");
        ASSERT_NE(failure, nullptr);
        EXPECT_TRUE(failure->isVisible());
        EXPECT_EQ(failure->messageLabel()->text(), L10n::Desktop::gamesNoBrowser());

        // Cleared in each pass, so the second cannot succeed on the link the first one copied.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(view->findChild<QPushButton*>("games.copyLink"), Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://api.example.test/games?lang=en#top");
    }

    // A browser is there now: another try opens the page and the sheet closes.
    auto view = show(QUrl("https://api.example.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->failed(); }, eventWaitMs));
    // Compared as a difference, so the check holds whatever the count was before the retry.
    const int before = dismissals;
    BrowserSpy now;
    QTest::mouseClick(view->findChild<QPushButton*>("games.retry"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissals == before + 1; }, eventWaitMs));
    EXPECT_EQ(now.opened, QList<QUrl>{QUrl("https://api.example.test/auth/handoff/x")});
    EXPECT_FALSE(view->failed());
}

// An http address on a remote host is stopped before either way of showing it: nothing reaches the
// web view or the browser, and the sheet stays open with its failure message.
TEST_F(GamesSheet, APlainAddressOfARemoteServiceIsNotOpened)
{
    for (const bool withPage : {false, true}) {
        auto view = show(QUrl("http://api.example.test/"), "/games", withPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->failed(); }, eventWaitMs));
        EXPECT_TRUE(browser.opened.isEmpty());
        EXPECT_TRUE(page.loaded.isEmpty());
        EXPECT_EQ(dismissals, 0);
        EXPECT_TRUE(view->findChild<QWidget*>("games.failed")->isVisible());
    }
}

// A guest has no account to be signed in as: the plain page opens without
// asking the workspace (which would answer by asking for an account once
// the sheet is gone).
TEST_F(GamesSheet, AGuestGetsThePlainPageWithoutAskingForAnAccount)
{
    runTask(test.session.signOut());
    test.startLocal();
    // Counted after the sign-out and the start as a guest, so requests made by those steps are not
    // mistaken for the sheet's.
    const qsizetype before = service.requests.size();
    auto view = show(QUrl("https://api.example.test/"), "/games#top", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loaded.isEmpty(); }, eventWaitMs));
    EXPECT_EQ(page.loaded, QList<QUrl>{QUrl("https://api.example.test/games?lang=en#top")});
    EXPECT_EQ(service.requests.size(), before);
    QTest::mouseClick(view->findChild<QToolButton*>("games.close"), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    // Checked again after closing, because a request could also be set off by the sheet's going
    // away.
    EXPECT_EQ(service.requests.size(), before);
}

// The remote http address keeps the sheet open in its failed state, so the count starts at 0 and
// both dismissals come from the steps below: 1 from the button, 2 from the sign-out.
TEST_F(GamesSheet, TheCloseButtonAndASignOutCloseIt)
{
    service.handler = [](const ZazorClient::Request&) { return ZazorClient::Response{200, R"({"path":"h"})"}; };
    auto view = show(QUrl("http://api.example.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->failed(); }, eventWaitMs));
    auto* close = view->findChild<QToolButton*>("games.close");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);

    // The sheet is still alive here and follows the session, so a sign-out elsewhere in the
    // application asks to close it and leaves it with no address.
    runTask(test.session.signOut());
    EXPECT_EQ(dismissals, 2);
    EXPECT_EQ(view->url(), std::nullopt);
}

}  // namespace games_page_test
