#include "DozudOru/mainwindow/GamesPage.h"
#include "DozudOru/mainwindow/GamesWebView.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "testing/RunTask.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace games_page_test {

using namespace main_tab_test_support;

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
    ScriptedService service;
    ZazorClient client = ZazorClient(config(), nullptr).onDevice(service.transport());
    QUrl base{"https://api.example.test/"};
};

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

TEST_F(GamesPageAddress, AHandOverIsFollowedOnlyOnTheServicesOwnOrigin)
{
    struct Case {
        const char* handoff;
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
        service.handler = [body](const ZazorClient::Request&) { return ZazorClient::Response{200, body}; };
        const QUrl opened = runTask(GamesPage::pageURL("/games", client, base, "en"));
        EXPECT_EQ(opened, QUrl(c.opened ? QString::fromLatin1(c.opened) : plain)) << c.handoff;
    }
}

class GamesSheet : public ::testing::Test {
protected:
    ScriptedService service;
    TestSession test{service.transport()};
    BrowserSpy browser;
    int dismissals = 0;

    void SetUp() override
    {
        test.startLocal();
        service.handler = [](const ZazorClient::Request&) {
            return ZazorClient::Response{200, R"({"path":"/auth/handoff/x","next":"/games?lang=en"})"};
        };
    }
    std::unique_ptr<GamesWebView> show(const QUrl& base, const QString& path = "/games")
    {
        auto view = std::make_unique<GamesWebView>(path, test.session, [this] { ++dismissals; }, base);
        view->resize(620, 600);
        view->show();
        return view;
    }
};

TEST_F(GamesSheet, OpensThePageInTheBrowserAndCloses)
{
    auto view = show(QUrl("https://api.example.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissals == 1; }, 2000));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://api.example.test/auth/handoff/x")});
    EXPECT_EQ(view->url(), QUrl("https://api.example.test/auth/handoff/x"));
}

TEST_F(GamesSheet, APlainAddressOfARemoteServiceIsNotOpened)
{
    auto view = show(QUrl("http://api.example.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->failed(); }, 2000));
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(view->findChild<QWidget*>("games.failed")->isVisible());
}

TEST_F(GamesSheet, TheCloseButtonAndASignOutCloseIt)
{
    service.handler = [](const ZazorClient::Request&) { return ZazorClient::Response{200, R"({"path":"h"})"}; };
    auto view = show(QUrl("http://api.example.test/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->failed(); }, 2000));
    auto* close = view->findChild<QToolButton*>("games.close");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);

    runTask(test.session.signOut());
    EXPECT_EQ(dismissals, 2);
    EXPECT_EQ(view->url(), std::nullopt);
}

}  // namespace games_page_test
