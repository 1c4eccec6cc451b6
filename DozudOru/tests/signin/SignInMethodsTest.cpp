/*
 * Checks the settings section that lists linked sign-in providers and lets the user link or unlink
 * them. The fixture's handler plays the service from a few fields, which a test changes to alter
 * the next answer. Clicks go to the real buttons, and the tests judge the result by the model, the
 * labels and the number of times the account list was requested.
 */
#include "DozudOru/tests/signin/SignInFixture.h"

#include "DozudOru/signin/SignInMethodsSection.h"
#include "testing/FakeAuthorizeEndpoint.h"

#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace sign_in_methods_test {

using sign_in_fixture::SignInTest;

// Google is both linked and offered for linking, which tests that it is listed once. It has an
// e-mail and a login, while GitHub has a login alone, which tests which of the two is shown.
const QByteArray linked =
    R"({"accounts":[{"provider":"google","providerEmail":"ann@gmail.com","providerLogin":"ann"},)"
    R"({"provider":"github","providerLogin":"ann-gh"}],"hasPassword":false,"linkProviders":["google","yandex"]})";

class SignInMethodsTest : public SignInTest {
protected:
    FakeAuthorizeEndpoint authorize;
    // Read at each request, so a new value shows only after the section has loaded the list again.
    QByteArray accounts = linked;
    // Any value but 200 selects the refusal with its message; the answer below is used with 200
    // only.
    int unlinkStatus = 200;
    QByteArray unlinkAnswer = R"({"success":true})";
    std::unique_ptr<SignInMethodsSection> section;

    void SetUp() override
    {
        SignInTest::SetUp();
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            if (std::optional<LoopbackServer::Response> redirect = authorize.answer(request))
                return redirect;
            if (request.path() == QLatin1String("/api/v1/auth/oauth/accounts"))
                return LoopbackServer::Response::json(200, accounts);
            if (request.path() == QLatin1String("/api/v1/auth/native/oauth/link-ticket"))
                return LoopbackServer::Response::json(200, R"({"ticket":"t-1"})");
            // Chosen by method alone, after the paths. The list's path is compared first whatever
            // the method, so an unlink reaches this branch only under another path.
            if (request.method == "DELETE")
                return unlinkStatus == 200
                    ? LoopbackServer::Response::json(200, unlinkAnswer)
                    : LoopbackServer::Response::json(
                          unlinkStatus, R"({"error":{"code":"last_method","message":"Keep one way to sign in."}})");
            return std::nullopt;
        });
    }
    void open()
    {
        section = std::make_unique<SignInMethodsSection>(*session, browser, clock);
        section->show();
        // Loading can end in two ways: the list is there, or the section has hidden itself because
        // it has nothing to show.
        ASSERT_TRUE(waitFor([&] { return section->model().linked().has_value() || !section->isVisible(); }));
    }
    // Gives null if there is no such button, which the tests use to show that a row is absent.
    QPushButton* button(const QString& name) const { return section->findChild<QPushButton*>(name); }
    QString error() const { return section->model().error().value_or(QString()); }
};

TEST_F(SignInMethodsTest, ListsLinkedAccountsOnceAndOffersTheRest)
{
    open();
    EXPECT_TRUE(section->isVisible());
    EXPECT_NE(button("settings.methods.unlink.google"), nullptr);
    EXPECT_NE(button("settings.methods.unlink.github"), nullptr);
    EXPECT_EQ(button("settings.methods.link.google"), nullptr) << "linked already: listed once";
    ASSERT_NE(button("settings.methods.link.yandex"), nullptr);
    EXPECT_EQ(button("settings.methods.link.yandex")->text(), QStringLiteral("Link Яндекс"));
    QStringList details;
    for (QLabel* label : section->findChildren<QLabel*>())
        details.append(label->text());
    EXPECT_TRUE(details.contains("ann@gmail.com")) << "the e-mail before the login";
    EXPECT_FALSE(details.contains("ann"));
    EXPECT_TRUE(details.contains("ann-gh"));

    accounts = R"({"accounts":[],"hasPassword":false,"linkProviders":[]})";
    // Dropped before opening again, because open() builds the new section before the assignment
    // destroys the old one, and both would exist for a moment.
    section.reset();
    open();
    EXPECT_FALSE(section->isVisible()) << "nothing linked and nothing to link";
}

TEST_F(SignInMethodsTest, ARefusedUnlinkShowsTheServicesWordsAndKeepsTheList)
{
    unlinkStatus = 409;
    open();
    // Taken after the first load, so the checks below count only what the click causes.
    const int loads = count("/api/v1/auth/oauth/accounts");
    QTest::mouseClick(button("settings.methods.unlink.github"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !section->model().isBusy(); }));
    EXPECT_EQ(error(), QStringLiteral("Keep one way to sign in."));
    // After a refusal nothing has changed at the service, and the list is not requested again.
    EXPECT_EQ(count("/api/v1/auth/oauth/accounts"), loads);

    unlinkStatus = 200;
    QTest::mouseClick(button("settings.methods.unlink.github"), Qt::LeftButton);
    // Waits for the reload as well as for the end of the work, since success is followed by a new
    // request for the list.
    ASSERT_TRUE(waitFor([&] { return !section->model().isBusy() && count("/api/v1/auth/oauth/accounts") > loads; }));
    // The message of the refused attempt is gone after the successful one.
    EXPECT_TRUE(error().isEmpty());
}

// The service's "success": false is no failure: the list is read again and
// shows what the service now holds, with no error line.
TEST_F(SignInMethodsTest, AnUnlinkAnsweredFalseReloadsTheList)
{
    unlinkAnswer = R"({"success":false})";
    open();
    const int loads = count("/api/v1/auth/oauth/accounts");
    // Changed after the section has loaded, so the single account checked below can come only from
    // a reload.
    accounts = R"({"accounts":[{"provider":"google","providerEmail":"ann@gmail.com"}],"hasPassword":false,)"
               R"("linkProviders":["yandex"]})";
    QTest::mouseClick(button("settings.methods.unlink.github"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !section->model().isBusy() && count("/api/v1/auth/oauth/accounts") > loads; }));
    EXPECT_TRUE(error().isEmpty());
    ASSERT_TRUE(section->model().linked().has_value());
    ASSERT_EQ(section->model().linked()->accounts.size(), 1);
    EXPECT_EQ(section->model().linked()->accounts.first().provider, u"google");
}

TEST_F(SignInMethodsTest, ALinkRunsTheBrowserWithItsTicketAndReloadsAfterACallback)
{
    // With the code removed and an error set, the callback returns as a failure of the provider.
    authorize.code.reset();
    authorize.error = QStringLiteral("oauth_email_collision");
    open();
    const int loads = count("/api/v1/auth/oauth/accounts");
    QTest::mouseClick(button("settings.methods.link.yandex"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !section->model().isBusy() && !error().isEmpty(); }));
    // The name in the text follows the provider that was pressed: the same error code names Google
    // when it comes from a Google sign-in.
    EXPECT_EQ(error(), QStringLiteral("An account with this email already exists — sign in with a code and link "
                                      "Яндекс in settings."));
    // A callback triggers the reload even when it brings an error.
    EXPECT_GT(count("/api/v1/auth/oauth/accounts"), loads);
    const QUrlQuery start(browserDouble.opened.last());
    EXPECT_EQ(browserDouble.opened.last().path(), QStringLiteral("/api/v1/auth/oauth/yandex/start"));
    // The ticket is the one that the link-ticket route gave out, and the flow name sets this start
    // apart from a sign-in.
    EXPECT_EQ(start.queryItemValue("ticket"), QStringLiteral("t-1"));
    EXPECT_EQ(start.queryItemValue("flow"), QStringLiteral("link"));

    // Cancelled while the browser is open: no message, no reload.
    browserDouble.follows = false;
    // A new base for the count, because the failed link above has already caused a reload.
    const int before = count("/api/v1/auth/oauth/accounts");
    QTest::mouseClick(button("settings.methods.link.yandex"), Qt::LeftButton);
    // The click on cancel must fall in the time when the browser is open, not while the ticket is
    // still being requested.
    ASSERT_TRUE(waitFor([&] { return section->model().isWaiting(); }));
    QTest::mouseClick(button("settings.methods.cancel"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !section->model().isBusy(); }));
    // This also shows that the collision message from the first attempt has been removed.
    EXPECT_TRUE(error().isEmpty());
    EXPECT_EQ(count("/api/v1/auth/oauth/accounts"), before);
}

}  // namespace sign_in_methods_test
