/*
 * Checks legal documents from their links and page addresses up to the view and the sheet that
 * show them. The view starts loading as it is built and moves between loading, shown and failed.
 * It is tested once with its own text browser against a loopback server, and once with a fake web
 * page whose hooks the test calls by hand. The sheet puts such a page into a dialog for as long as
 * a document is set.
 */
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

#include <QtNetwork/QHostInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>

#include <gtest/gtest.h>

namespace legal_document_test {

// A link counts only if both its scheme and its name are known: an unknown name, a web address
// ending in a known name and a bare name all give nothing. The ids are compared as a whole list,
// so a new document or a changed order shows up here.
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
    // The language is read when the address is built, so this scope has to stand for the whole
    // test.
    const LanguageScope russian(QStringLiteral("ru"));
    EXPECT_EQ(LegalDocument(LegalDocument::terms).url(QUrl("https://api.zazor.app/")),
              QUrl("https://api.zazor.app/legal/terms?lang=ru"));
    // The base's own path is kept in front, "/service" plus "/legal/telegram-inbox", and a slash
    // at the end of the base is not doubled.
    EXPECT_EQ(LegalDocument(LegalDocument::telegramInbox).url(QUrl("https://host.test/service")),
              QUrl("https://host.test/service/legal/telegram-inbox?lang=ru"));
    // The base's query is dropped whole: lang=en gives way to the interface language and x=1 does
    // not reach the page.
    EXPECT_EQ(LegalDocument(LegalDocument::privacy).url(QUrl("https://host.test/?lang=en&x=1")),
              QUrl("https://host.test/legal/privacy?lang=ru"));
}

class LegalPage : public ::testing::Test {
protected:
    LoopbackServer server;
    // Members are initialised in the order they are declared, so the server must stand above the
    // address taken from it.
    QUrl base = server.baseUrl();

    static bool waitFor(const LegalPageView& page, LegalPageView::State state)
    {
        return QTest::qWaitFor([&] { return page.state() == state; }, eventWaitMs);
    }
};

TEST_F(LegalPage, LoadsWithTheTwoHeaderFieldsAndShowsThePage)
{
    // The answer is queued before the view is made, because the view begins to load in its
    // constructor.
    server.enqueue(LoopbackServer::Response::text(
        200, "<html><body><h1>Terms</h1><script>document.title='ran'</script></body></html>", "text/html"));
    LegalPageView page(LegalDocument(LegalDocument::terms).url(base), base, nullptr);
    EXPECT_EQ(page.state(), LegalPageView::State::loading);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::shown));
    const LoopbackServer::Request request = server.requests().at(0);
    EXPECT_EQ(request.path(), "/legal/terms");
    EXPECT_EQ(request.header("X-Platform"), QByteArray("macos"));
    EXPECT_EQ(request.header("X-Analytics-Consent"), QByteArray("denied"));
    EXPECT_TRUE(page.browser()->toPlainText().contains("Terms"));
    // The word appears only in the script, so its absence shows that the script's text is not
    // displayed as part of the page.
    EXPECT_FALSE(page.browser()->toPlainText().contains("ran"));
    page.resize(620, 520);
    main_tab_test_support::screenshot(&page, "legal-page");
}

TEST_F(LegalPage, AFailureOffersARetryThatLoadsAgain)
{
    // Answers are given out in the order they were queued: 503 for the first attempt, the page for
    // the retry.
    server.enqueue(LoopbackServer::Response::text(503, "down"));
    server.enqueue(LoopbackServer::Response::text(200, "<p>Privacy</p>", "text/html"));
    LegalPageView page(LegalDocument(LegalDocument::privacy).url(base), base, nullptr);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::failed));
    EXPECT_EQ(page.attempt(), 1);
    page.resize(620, 520);
    main_tab_test_support::screenshot(&page, "legal-failed");
    auto* retry = page.findChild<QPushButton*>("legal.retry");
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    // No events are processed between the click and this check, so the retry has to return to
    // loading at once and not when the answer comes.
    EXPECT_EQ(page.state(), LegalPageView::State::loading);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::shown));
    EXPECT_EQ(page.attempt(), 2);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(LegalPage, PlainAddressesOfAnotherServiceAreNotLoaded)
{
    LegalPageView page(QUrl("http://legal.example.test/legal/terms?lang=en"), QUrl("https://api.zazor.app/"), nullptr);
    // The state is already failed when the constructor returns, with no wait: the address is
    // turned down, not tried and timed out.
    EXPECT_EQ(page.state(), LegalPageView::State::failed);
}

// A link the page follows loads in the view, on the page's site or not,
// as the link (without the service's fields); the browser gets nothing.
TEST_F(LegalPage, LinksLoadInTheView)
{
    // Gathers what would be opened outside the program. It is made first so that it covers every
    // link followed below.
    BrowserSpy browser;
    // Each answer carries its own path as text, which lets the test tell which document is on
    // show.
    server.setHandler([](const LoopbackServer::Request& request) {
        return LoopbackServer::Response::text(200, "<p>" + request.path().toUtf8() + "</p>", "text/html");
    });
    LegalPageView page(base.resolved(QUrl("legal/terms")), base, nullptr);
    ASSERT_TRUE(waitFor(page, LegalPageView::State::shown));
    // The shown document stays, with no spinner, until the link's arrives.
    page.follow(QUrl("/legal/privacy"));
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
    EXPECT_TRUE(page.browser()->toPlainText().contains("/legal/terms"));
    // The state reads shown throughout, so only the text can tell that the new document has
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.browser()->toPlainText().contains("/legal/privacy"); }, eventWaitMs));
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
    // The same server under another name stands for another site.
    const QUrl elsewhere(QStringLiteral("http://localhost:%1/about").arg(server.port()));
    // Resolved here, on this thread, so that the connection finds the name
    // in the resolver's cache and starts no lookup thread that would go on
    // idling for half a minute after the test program ended its own.
    QHostInfo::fromName(elsewhere.host());
    page.follow(elsewhere);
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.browser()->toPlainText().contains("/about"); }, eventWaitMs));
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
    // Neither scheme can be loaded in the view. Both links are dropped: the page stays, the
    // browser gets nothing, and the server's count stays at 3.
    page.follow(QUrl("ftp://elsewhere.example/file"));
    page.follow(QUrl("mailto:someone@example.test"));
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
    EXPECT_TRUE(browser.opened.isEmpty());
    const QList<LoopbackServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    // Only the first request, the page itself, carries the service's field; a followed link goes
    // without it, even on the same server.
    EXPECT_EQ(requests.at(0).header("X-Platform"), QByteArray("macos"));
    EXPECT_EQ(requests.at(1).header("X-Platform"), std::nullopt);
    EXPECT_EQ(requests.at(2).header("Host"), QStringLiteral("localhost:%1").arg(server.port()).toUtf8());
    EXPECT_EQ(page.attempt(), 1) << "following a link is no new attempt at the page";
}

// A web view that records what it is asked to load and reports what a test
// tells it to.
class FakeLegalWebPage final : public LegalWebPage {
public:
    // Kept outside the fake because the view owns the fake. The test declares the record before
    // the view, so the reference held by the fake stays valid until the view is gone.
    struct Record {
        QList<QUrl> loaded;
        QList<Headers> headers;
        // A copy of the view's callbacks, through which the test plays the end of a load.
        Hooks hooks;
    };
    FakeLegalWebPage(const Hooks& hooks, QWidget* parent, Record& record) : widget_(new QWidget(parent)), record_(record)
    {
        widget_->setObjectName(QStringLiteral("legal.web"));
        record_.hooks = hooks;
    }
    // The parent may have deleted the widget already. The QPointer is null by then, and deleting
    // null does nothing.
    ~FakeLegalWebPage() override { delete widget_; }
    QWidget* widget() const override { return widget_; }
    void load(const QUrl& url, const Headers& headers) override
    {
        record_.loaded.append(url);
        record_.headers.append(headers);
    }

private:
    QPointer<QWidget> widget_;
    Record& record_;
};

// In the web view the page's address is loaded with the two fields, the
// spinner lying over the page until the view's word on the load: a later
// load inside the page starts no spinner, a failure hides the page behind
// the retry, which loads the address again.
TEST_F(LegalPage, TheWebViewLoadsThePageAndReportsItsState)
{
    FakeLegalWebPage::Record record;
    const QUrl address = LegalDocument(LegalDocument::terms).url(base);
    // Given this factory, the view makes no text browser of its own. It calls the factory and
    // loads the address while it is being built, so the record is filled by the next lines.
    LegalPageView page(address, base, [&](const LegalWebPage::Hooks& hooks, QWidget* parent) {
        return std::make_unique<FakeLegalWebPage>(hooks, parent, record);
    });
    page.resize(620, 520);
    page.show();
    ASSERT_NE(page.webPage(), nullptr);
    EXPECT_EQ(page.browser(), nullptr);
    EXPECT_EQ(record.loaded, QList<QUrl>{address});
    // value(0) gives an empty list if nothing was loaded, so the check fails without stopping the
    // program as at(0) could.
    EXPECT_EQ(record.headers.value(0), (LegalWebPage::Headers{{"X-Platform", "macos"}, {"X-Analytics-Consent", "denied"}}));
    EXPECT_EQ(page.state(), LegalPageView::State::loading);
    auto* spinner = page.findChild<QWidget*>("legal.loading");
    auto* web = page.findChild<QWidget*>("legal.web");
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(web->isVisible());
    // The spinner covers exactly the area of the web widget, which stays visible beneath it during
    // the load.
    EXPECT_EQ(spinner->geometry(), web->geometry());

    record.hooks.finished();
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
    EXPECT_TRUE(web->isVisible());
    EXPECT_FALSE(spinner->isVisible());
    // A link followed in the page finishes as shown, or fails.
    record.hooks.finished();
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
    // A failure counts even after the page was shown, since a link followed inside it may fail.
    record.hooks.failed();
    EXPECT_EQ(page.state(), LegalPageView::State::failed);
    EXPECT_FALSE(page.findChild<QWidget*>("legal.web")->isVisible());

    QTest::mouseClick(page.findChild<QPushButton*>("legal.retry"), Qt::LeftButton);
    EXPECT_EQ(page.state(), LegalPageView::State::loading);
    // This pointer was taken before the failure, so the same widget was only hidden and has now
    // come back.
    EXPECT_TRUE(web->isVisible());
    EXPECT_EQ(record.loaded, (QList<QUrl>{address, address}));
    EXPECT_EQ(page.attempt(), 2);
    record.hooks.finished();
    EXPECT_EQ(page.state(), LegalPageView::State::shown);
}

TEST_F(LegalPage, TheSheetFollowsTheDocumentAndDoneClearsIt)
{
    server.setHandler([](const LoopbackServer::Request&) {
        return LoopbackServer::Response::text(200, "<p>page</p>", "text/html");
    });
    QWidget window;
    window.resize(800, 700);
    window.show();
    // The sheet takes a function for the base address and not the address itself.
    LegalSheet sheet(&window, [this] { return base; }, nullptr);
    QSignalSpy changes(&sheet, &LegalSheet::documentChanged);
    sheet.setDocument(LegalDocument::privacy);
    ASSERT_TRUE(sheet.host()->isPresented());
    EXPECT_EQ(sheet.host()->identity(), "privacy");
    auto* done = sheet.host()->dialog()->findChild<QPushButton*>("legal.done");
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(sheet.document(), std::nullopt);
    EXPECT_FALSE(sheet.host()->isPresented());
    // One change for setting the document, one for Done clearing it. Closing the dialog adds no
    // third.
    EXPECT_EQ(changes.count(), 2);

    // The same document again builds a new page.
    sheet.setDocument(LegalDocument::privacy);
    // Done must have cleared the document first, or setting the same one again would be no change
    // and present nothing.
    ASSERT_TRUE(sheet.host()->isPresented());
    EXPECT_GE(sheet.host()->dialog()->width(), 480);
}

}  // namespace legal_document_test
