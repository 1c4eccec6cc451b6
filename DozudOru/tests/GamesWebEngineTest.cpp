#include "DozudOru/mainwindow/GamesWebView.h"
#include "DozudOru/mainwindow/LegalPageView.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace games_web_engine_test {

using namespace main_tab_test_support;

// The games page in the real web engine, against a site on this computer:
// its address 127.0.0.1 is the service's host, and "localhost", the same
// server under another name, stands for any other site. Run as a test of
// its own (DozudOru_games_web_page), which switches the engine's sandbox off
// for a run as root.
class GamesWebEngine : public ::testing::Test {
protected:
    ScriptedService service;
    TestSession test{service.transport()};
    BrowserSpy browser;
    LoopbackServer site;
    QString elsewhere;
    int dismissals = 0;

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZAZOR_WEB_ENGINE_TEST"))
            GTEST_SKIP() << "runs as the test DozudOru_games_web_page";
        // A signed-in account: a guest gets the plain page without the
        // service's hand-over.
        service.handler = [](const ZazorClient::Request& request) {
            if (ScriptedService::pathOf(request) == QLatin1String("api/v1/auth/native/code/verify"))
                return ZazorClient::Response{200, R"({"accessToken":"a1","refreshToken":"r1","expiresIn":3600,)"
                                                  R"("refreshExpiresIn":86400,"user":{"id":"acc1",)"
                                                  R"("email":"acc1@example.test","role":"user","status":"active"}})"};
            return ZazorClient::Response{200, R"({"path":"/auth/handoff/x","next":"/games?lang=en"})"};
        };
        runTask(test.session.signIn(QStringLiteral("acc1@example.test"), QStringLiteral("123456")));
        ASSERT_TRUE(test.session.user().has_value());
        elsewhere = QStringLiteral("http://localhost:%1").arg(site.port());
        // The page embeds a frame from the other site and, once everything
        // is loaded, goes to that site itself.
        const QByteArray page = "<html><body><p>games</p><iframe src=\"" + elsewhere.toUtf8() +
                                "/frame\"></iframe><script>window.onload = () => { location.href = \"" +
                                elsewhere.toUtf8() + "/away\"; };</script></body></html>";
        site.setHandler([page](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            if (request.path() == QLatin1String("/auth/handoff/x")) {
                auto answer = LoopbackServer::Response::text(200, page, "text/html");
                answer.headers += {{"Set-Cookie", "accessToken=a; Path=/"},
                                   {"Set-Cookie", "refreshToken=r; Path=/"},
                                   {"Set-Cookie", "keep=k; Path=/"}};
                return answer;
            }
            if (request.path() == QLatin1String("/frame"))
                return LoopbackServer::Response::text(200, "<p>frame</p>", "text/html");
            return LoopbackServer::Response::text(404, "");
        });
    }

    std::unique_ptr<GamesWebView> show()
    {
        auto view = std::make_unique<GamesWebView>("/games", test.session, [this] { ++dismissals; }, site.baseUrl());
        view->resize(620, 600);
        view->show();
        return view;
    }

    QList<QByteArray> cookiesSentTo(const QString& path) const
    {
        QList<QByteArray> sent;
        for (const LoopbackServer::Request& request : site.requests())
            if (request.path() == path)
                sent.append(request.header("Cookie").value_or(QByteArray()));
        return sent;
    }

    bool fetched(const QString& path) const
    {
        const QList<LoopbackServer::Request> requests = site.requests();
        return std::any_of(requests.begin(), requests.end(),
                           [&](const LoopbackServer::Request& request) { return request.path() == path; });
    }
};

TEST_F(GamesWebEngine, ThePageShowsInTheSheetAndOtherSitesGoToTheBrowser)
{
    {
        auto view = show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->page() != nullptr; }, eventWaitMs)) << "the module did not load";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, eventWaitMs));
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(elsewhere + "/away")});
        EXPECT_TRUE(fetched("/frame")) << "an embedded frame of another site loads in the page";
        EXPECT_FALSE(fetched("/away"));
        EXPECT_EQ(dismissals, 0);
        EXPECT_TRUE(view->findChild<QWidget*>("games.web")->isVisible());
        screenshot(view.get(), QStringLiteral("games-page"));
    }
    // The games' web store is kept on disk, for the next run.
    const QFileInfo store(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                          QStringLiteral("/QtWebEngine/games"));
    EXPECT_TRUE(store.isDir()) << store.filePath().toStdString();

    // The next sheet starts without the service's sign-in cookies of the
    // last visit; the page's other cookies stay.
    auto view = show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cookiesSentTo("/auth/handoff/x").size() == 2; }, eventWaitMs));
    EXPECT_EQ(cookiesSentTo("/auth/handoff/x"), (QList<QByteArray>{"", "keep=k"}));
}

// A legal page in the real web engine: its scripts do not run, and a page
// that moves on to another site (here by a refresh, no script) loads that
// site in the same view.
TEST(LegalWebEngine, ThePageRunsNoScriptsAndWhatItFollowsLoadsInPlace)
{
    if (qEnvironmentVariableIsEmpty("ZAZOR_WEB_ENGINE_TEST"))
        GTEST_SKIP() << "runs as the test DozudOru_games_web_page";
    BrowserSpy browser;
    LoopbackServer site;
    const QString elsewhere = QStringLiteral("http://localhost:%1").arg(site.port());
    const QByteArray page = "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" + elsewhere.toUtf8() +
                            "/other\"></head><body><p>terms</p><script>fetch(\"/ran\");</script></body></html>";
    site.setHandler([page](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() == QLatin1String("/legal/terms"))
            return LoopbackServer::Response::text(200, page, "text/html");
        if (request.path() == QLatin1String("/other"))
            return LoopbackServer::Response::text(200, "<p>other</p>", "text/html");
        return LoopbackServer::Response::text(404, "");
    });
    const auto fetched = [&](const QString& path) {
        const QList<LoopbackServer::Request> requests = site.requests();
        return std::find_if(requests.begin(), requests.end(),
                            [&](const LoopbackServer::Request& one) { return one.path() == path; }) != requests.end();
    };
    LegalPageView view(site.baseUrl().resolved(QUrl("legal/terms")), site.baseUrl());
    view.resize(620, 520);
    view.show();
    ASSERT_NE(view.webPage(), nullptr) << "the module did not load";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetched("/other"); }, eventWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.state() == LegalPageView::State::shown; }, eventWaitMs));
    const QList<LoopbackServer::Request> requests = site.requests();
    EXPECT_EQ(requests.at(0).header("X-Platform"), QByteArray("macos"));
    EXPECT_EQ(requests.at(0).header("X-Analytics-Consent"), QByteArray("denied"));
    EXPECT_FALSE(fetched("/ran"));
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(view.findChild<QWidget*>("legal.web")->isVisible());
}

}  // namespace games_web_engine_test
