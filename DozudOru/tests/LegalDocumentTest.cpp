#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/mainwindow/LegalPageView.h"
#include "DozudOru/mainwindow/LegalSheet.h"

#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Settings.h"
#include "testing/LanguageScope.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>

#include <gtest/gtest.h>

namespace legal_document_test {

TEST(LegalDocument, LinksNameDocumentsOfTheirOwnScheme)
{
    EXPECT_EQ(LegalDocument::fromUrl(QUrl("zazor-legal:terms")), LegalDocument(LegalDocument::terms));
    EXPECT_EQ(LegalDocument::fromUrl(QUrl("zazor-legal:personal-data-consent")),
              LegalDocument(LegalDocument::personalDataConsent));
    EXPECT_EQ(LegalDocument::fromUrl(QUrl("zazor-legal:cookies")), std::nullopt);
    EXPECT_EQ(LegalDocument::fromUrl(QUrl("https://zazor.app/legal/terms")), std::nullopt);
    EXPECT_EQ(LegalDocument::fromUrl(QUrl("terms")), std::nullopt);

    QStringList pages;
    for (LegalDocument document : LegalDocument::allCases())
        pages.append(document.id());
    EXPECT_EQ(pages, (QStringList{"privacy", "terms", "personal-data-consent", "marketing-consent", "telegram-inbox"}));
    EXPECT_EQ(LegalDocument(LegalDocument::terms).title(), L10n::Settings::Documents::terms());
    EXPECT_EQ(LegalDocument(LegalDocument::telegramInbox).title(), L10n::string("telegramBusiness.document"));
}

TEST(LegalDocument, PageAddressesCarryTheInterfaceLanguage)
{
    const LanguageScope russian(QStringLiteral("ru"));
    EXPECT_EQ(LegalDocument(LegalDocument::terms).url(QUrl("https://api.zazor.app/")),
              QUrl("https://api.zazor.app/legal/terms?lang=ru"));
    EXPECT_EQ(LegalDocument(LegalDocument::telegramInbox).url(QUrl("https://host.test/service")),
              QUrl("https://host.test/service/legal/telegram-inbox?lang=ru"));
    EXPECT_EQ(LegalDocument(LegalDocument::privacy).url(QUrl("https://host.test/?lang=en&x=1")),
              QUrl("https://host.test/legal/privacy?lang=ru"));
}

class LegalPage : public ::testing::Test {
protected:
    LoopbackServer server;
    QUrl base = server.baseUrl();

    static bool waitFor(const LegalPageView& page, LegalPageView::State state)
    {
        return QTest::qWaitFor([&] { return page.state() == state; }, eventWaitMs);
    }
};

TEST_F(LegalPage, LoadsWithTheTwoHeaderFieldsAndShowsThePage)
{
    server.enqueue(LoopbackServer::Response::text(
        200, "<html><body><h1>Terms</h1><script>document.title='ran'</script></body></html>", "text/html"));
    LegalPageView page(LegalDocument(LegalDocument::terms).url(base), base);
    EXPECT_EQ(page.state(), LegalPageView::State::loading);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::shown));
    const LoopbackServer::Request request = server.requests().at(0);
    EXPECT_EQ(request.path(), "/legal/terms");
    EXPECT_EQ(request.header("X-Platform"), QByteArray("macos"));
    EXPECT_EQ(request.header("X-Analytics-Consent"), QByteArray("denied"));
    EXPECT_TRUE(page.browser()->toPlainText().contains("Terms"));
    EXPECT_FALSE(page.browser()->toPlainText().contains("ran"));
    page.resize(620, 520);
    main_tab_test_support::screenshot(&page, "legal-page");
}

TEST_F(LegalPage, AFailureOffersARetryThatLoadsAgain)
{
    server.enqueue(LoopbackServer::Response::text(503, "down"));
    server.enqueue(LoopbackServer::Response::text(200, "<p>Privacy</p>", "text/html"));
    LegalPageView page(LegalDocument(LegalDocument::privacy).url(base), base);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::failed));
    EXPECT_EQ(page.attempt(), 1);
    page.resize(620, 520);
    main_tab_test_support::screenshot(&page, "legal-failed");
    auto* retry = page.findChild<QPushButton*>("legal.retry");
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(page.state(), LegalPageView::State::loading);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::shown));
    EXPECT_EQ(page.attempt(), 2);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(LegalPage, PlainAddressesOfAnotherServiceAreNotLoaded)
{
    LegalPageView page(QUrl("http://legal.example.test/legal/terms?lang=en"), QUrl("https://api.zazor.app/"));
    EXPECT_EQ(page.state(), LegalPageView::State::failed);
}

TEST_F(LegalPage, LinksStayOnTheSiteOrGoToTheBrowser)
{
    BrowserSpy browser;
    server.enqueue(LoopbackServer::Response::text(200, "<a href='/legal/privacy'>p</a>", "text/html"));
    server.enqueue(LoopbackServer::Response::text(200, "<p>second</p>", "text/html"));
    LegalPageView page(base.resolved(QUrl("legal/terms")), base);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::shown));
    page.follow(QUrl("/legal/privacy"));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requests().at(1).path(), "/legal/privacy");
    page.follow(QUrl("https://elsewhere.example/about"));
    page.follow(QUrl("ftp://elsewhere.example/file"));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://elsewhere.example/about")});
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(LegalPage, TheSheetFollowsTheDocumentAndDoneClearsIt)
{
    server.setHandler([](const LoopbackServer::Request&) {
        return LoopbackServer::Response::text(200, "<p>page</p>", "text/html");
    });
    QWidget window;
    window.resize(800, 700);
    window.show();
    LegalSheet sheet(&window, [this] { return base; });
    QSignalSpy changes(&sheet, &LegalSheet::documentChanged);
    sheet.setDocument(LegalDocument::privacy);
    ASSERT_TRUE(sheet.host()->isPresented());
    EXPECT_EQ(sheet.host()->identity(), "privacy");
    auto* done = sheet.host()->dialog()->findChild<QPushButton*>("legal.done");
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(sheet.document(), std::nullopt);
    EXPECT_FALSE(sheet.host()->isPresented());
    EXPECT_EQ(changes.count(), 2);

    // The same document again builds a new page.
    sheet.setDocument(LegalDocument::privacy);
    ASSERT_TRUE(sheet.host()->isPresented());
    EXPECT_GE(sheet.host()->dialog()->width(), 480);
}

}  // namespace legal_document_test
