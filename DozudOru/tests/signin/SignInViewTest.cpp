/*
 * Checks the whole sign-in screen: address, code and second factor, the guest entry, the legal
 * pages, the address completions and the welcome page. Each test first gives the loopback server
 * its answers, then opens the view, types and clicks through real widgets, and reads the stage,
 * the error line and the requests. One text field and one primary button serve all stages, so the
 * same helpers work throughout. Resend waits run on the manual clock and pass only when a test
 * advances it.
 */
#include "DozudOru/tests/signin/SignInFixture.h"

#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/signin/SignInRules.h"
#include "DozudOru/signin/SignInView.h"
#include "DozudOru/tests/ScreenReaderReach.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/WorldScenePreview.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/DynamicColor.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace sign_in_view_test {

using sign_in_fixture::SignInTest;
using Stage = SignInRules::Stage;

class SignInViewTest : public SignInTest {
protected:
    std::unique_ptr<SignInView> view;

    // May be called again within a test: the new view is built first and then replaces the old
    // one. Without the local start the view offers no guest entry.
    void open(bool allowLocalStart = true)
    {
        view = std::make_unique<SignInView>(*session, allowLocalStart, browser, clock, *defaults);
        view->resize(520, 900);
        view->show();
    }
    template <class T = QWidget> T* find(const QString& name) const { return view->findChild<T*>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    // Searches by type without a name, so it relies on the view having a single line edit, whose
    // content changes with the stage.
    QLineEdit* field() const { return view->findChild<QLineEdit*>(); }
    void type(const QString& text)
    {
        field()->clear();
        // Sends key events instead of setting the text, so the field reacts as it does to a user.
        QTest::keyClicks(field(), text);
    }
    QString error() const
    {
        auto* line = find<QLabel>(QStringLiteral("signin.error"));
        // A hidden line counts as no error, whatever text it may still hold. The label itself must
        // exist.
        return line->isVisible() ? line->text() : QString();
    }
    bool visible(const QString& name) const
    {
        // A missing widget counts as not visible, so a negative check passes both for a hidden
        // widget and for one that was not created.
        QWidget* widget = find(name);
        return widget && widget->isVisible();
    }
};

TEST_F(SignInViewTest, AnEmailCodeSignsInAgainstTheServiceWithTheResendCountdown)
{
    server.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() == QLatin1String("/api/v1/auth/methods"))
            return LoopbackServer::Response::json(200, R"({"providers":[],"password":false})");
        // Two values steer the test: the wait of 30 seconds for the resend button and the
        // development code that fills the field.
        if (request.path() == QLatin1String("/api/v1/auth/native/code/request"))
            return LoopbackServer::Response::json(
                200, R"({"sent":true,"channel":"email","resendAfterSeconds":30,"devCode":"123456"})");
        if (request.path() == QLatin1String("/api/v1/auth/native/code/verify"))
            return LoopbackServer::Response::json(200, sign_in_fixture::tokens);
        return std::nullopt;
    });
    open();
    // The field is still empty here, so there is nothing to send.
    EXPECT_FALSE(button(QStringLiteral("signin.submit"))->isEnabled());
    type(QStringLiteral("a@"));
    EXPECT_TRUE(button(QStringLiteral("signin.submit"))->isEnabled()) << "an @ is all the address needs";
    type(QStringLiteral("Ann@Example.com"));
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    // A second press while the request runs sends nothing more.
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view->model().stage() == Stage::code; }));
    // Both clicks came before the answer, and only the first became a request.
    EXPECT_EQ(count(QStringLiteral("/api/v1/auth/native/code/request")), 1);
    // The address goes out as typed, capitals included.
    EXPECT_EQ(lastBody(QStringLiteral("/api/v1/auth/native/code/request")).value("email").toString(),
              QStringLiteral("Ann@Example.com"));
    EXPECT_EQ(field()->text(), QStringLiteral("123456")) << "the service's development code fills the field";
    EXPECT_EQ(button(QStringLiteral("signin.resendEmail"))->text(), QStringLiteral("Send by email in 30 s"));
    EXPECT_FALSE(button(QStringLiteral("signin.resendEmail"))->isEnabled());
    // The wait is exactly the 30 seconds announced by the service, and reaching it is enough to
    // free the button. The clock jumps, but the button may follow only in the event loop, hence
    // the wait after it.
    clock.advance(std::chrono::seconds(30));
    ASSERT_TRUE(waitFor([&] { return button(QStringLiteral("signin.resendEmail"))->isEnabled(); }));

    // Pressed without typing, because the development code already makes the field complete.
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return session->state().kind() == Session::State::Kind::signedIn; }));
    EXPECT_EQ(lastBody(QStringLiteral("/api/v1/auth/native/code/verify")).value("code").toString(),
              QStringLiteral("123456"));
    QStringList phases;
    // Other events are recorded in the same list, so the phases are picked out by the event's name
    // and keep their order.
    for (const auto& [name, properties] : events) {
        if (name == QLatin1String("auth:code_verify"))
            phases.append(properties.value("phase").toString());
    }
    EXPECT_EQ(phases, (QStringList{"start", "success"}));
}

TEST_F(SignInViewTest, RefusalsReadAsTheirTextsAndKeepWhatWasTyped)
{
    // An error code, the wait the service may state, the text expected and the seconds that should
    // then be left.
    struct Case {
        QByteArray code;
        std::optional<int> retryAfter;
        QString text;
        qint64 countdown;
    };
    // The two cooldown rows differ only in the stated wait: with none the countdown falls back to
    // 60, with 15 it is 15. The last code has no text of its own in the program, so the service's
    // message is shown as it came.
    const QList<Case> cases{
        {"LOGIN_CODE_RATE_LIMITED", std::nullopt, "The code was already sent several times. Try again later", 0},
        {"LOGIN_CODE_EMAIL_FAILED", std::nullopt, "The email didn't go out. Try again", 0},
        {"LOGIN_CODE_COOLDOWN", std::nullopt, "Wait a minute before requesting another code.", 60},
        {"LOGIN_CODE_COOLDOWN", 15, "Wait a minute before requesting another code.", 15},
        {"ACCOUNT_GONE", std::nullopt, "The service's own words", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // The captured reference leads to an element of the list of cases, which lives until the
        // end of the test.
        server.setHandler([&c](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            // Other paths, such as the list of providers, get a valid answer, so the refusal
            // concerns the code request alone.
            if (request.path() != QLatin1String("/api/v1/auth/native/code/request"))
                return LoopbackServer::Response::json(200, R"({"providers":[],"password":false})");
            // The wait comes in the older error form, which carries it.
            if (c.retryAfter)
                return LoopbackServer::Response::json(429, R"({"code":")" + c.code + R"(","message":"wait",)"
                                                               R"("retryAfterSeconds":)" + QByteArray::number(*c.retryAfter) + "}");
            return LoopbackServer::Response::json(
                429, R"({"error":{"code":")" + c.code + R"(","message":"The service's own words"}})");
        });
        // A new view for each case: the countdown of 15 from the fourth must not be left over in
        // the fifth, which expects 0.
        open();
        type(QStringLiteral("ann@example.com"));
        QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
        // Both conditions are needed: not being busy is also true before the work starts, and the
        // text shows that the refusal has arrived.
        ASSERT_TRUE(waitFor([&] { return !view->model().isBusy() && !error().isEmpty(); }));
        EXPECT_EQ(error(), c.text);
        EXPECT_EQ(view->model().stage(), Stage::email);
        EXPECT_EQ(field()->text(), QStringLiteral("ann@example.com"));
        // The manual clock stands still in this test, so the remaining seconds are the full wait.
        EXPECT_EQ(view->model().remaining(), c.countdown);
        if (c.countdown > 0) {
            EXPECT_FALSE(button(QStringLiteral("signin.submit"))->isEnabled());
            // The button carries the countdown itself; with a stated wait of 15 it reads "Send
            // again in 15 s".
            EXPECT_EQ(button(QStringLiteral("signin.submit"))->text(),
                      QStringLiteral("Send again in %1 s").arg(c.countdown));
        }
    }

    // Nobody answers at all: the network line.
    server.setHandler([](const LoopbackServer::Request&) -> std::optional<LoopbackServer::Response> {
        // The connection is dropped without any answer, so there is no error code to read and the
        // program has to use its own words.
        LoopbackServer::Response dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    open();
    type(QStringLiteral("bob@example.com"));
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !view->model().isBusy() && !error().isEmpty(); }));
    EXPECT_EQ(error(), QStringLiteral("Couldn't reach the server. Check your connection"));
}

TEST_F(SignInViewTest, ASecondFactorHasItsOwnStageAndAnotherAddressStartsOver)
{
    server.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        // The address passes, the code is accepted but asks for a second factor, and that factor
        // is refused. Whatever else is requested gets an empty list of providers.
        if (request.path() == QLatin1String("/api/v1/auth/native/code/request"))
            return LoopbackServer::Response::json(200, R"({"sent":true,"channel":"app"})");
        if (request.path() == QLatin1String("/api/v1/auth/native/code/verify"))
            return LoopbackServer::Response::json(200, R"({"requiresMfa":true,"challengeId":"ch-1"})");
        if (request.path() == QLatin1String("/api/v1/auth/native/login/mfa"))
            return LoopbackServer::Response::json(
                401, R"({"error":{"code":"MFA_INVALID","message":"bad"}})");
        return LoopbackServer::Response::json(200, R"({"providers":[],"password":false})");
    });
    open();
    type(QStringLiteral("ann@example.com"));
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view->model().stage() == Stage::code; }));
    // The service named the app as the channel, so the text differs from the one for a code sent
    // by e-mail.
    EXPECT_EQ(find<QLabel>(QStringLiteral("signin.pitch"))->text(), L10n::string(QStringLiteral("auth.code.sentApp")));
    type(QStringLiteral("12345"));
    EXPECT_FALSE(button(QStringLiteral("signin.submit"))->isEnabled()) << "five characters are not a code";
    // Contains a space and a punctuation mark: at this stage the length of six decides, not the
    // kind of character.
    type(QStringLiteral("12 45!"));
    EXPECT_TRUE(button(QStringLiteral("signin.submit"))->isEnabled()) << "six characters of any kind are";
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view->model().stage() == Stage::mfa; }));
    EXPECT_EQ(button(QStringLiteral("signin.submit"))->text(), QStringLiteral("Confirm"));
    // Six characters again, but the trailing space does not count here, which leaves five. The
    // code stage above took a space as a character.
    type(QStringLiteral("12345 "));
    EXPECT_FALSE(button(QStringLiteral("signin.submit"))->isEnabled());
    // Eight characters are accepted too, so this stage is not bound to a length of six. A click on
    // a disabled button would send nothing, and the request checked below proves that this one was
    // enabled.
    type(QStringLiteral("12345678"));
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !view->model().isBusy() && !error().isEmpty(); }));
    // The challenge came with the answer to the code and has to be returned together with the
    // second factor.
    EXPECT_EQ(lastBody(QStringLiteral("/api/v1/auth/native/login/mfa")).value("challengeId").toString(),
              QStringLiteral("ch-1"));
    // A refused factor sends the user back neither to the code nor to the address, and what was
    // typed stays for correction.
    EXPECT_EQ(view->model().stage(), Stage::mfa);
    EXPECT_EQ(field()->text(), QStringLiteral("12345678"));
    // No tokens have arrived, so the session is still in the state it had before the attempt.
    EXPECT_EQ(session->state().kind(), Session::State::Kind::loading);

    QTest::mouseClick(button(QStringLiteral("signin.otherEmail")), Qt::LeftButton);
    EXPECT_EQ(view->model().stage(), Stage::email);
    EXPECT_EQ(field()->text(), QStringLiteral("ann@example.com"));
    EXPECT_TRUE(error().isEmpty());
    // The wait that began with the code request is still running, as the clock has not moved
    // since.
    EXPECT_FALSE(button(QStringLiteral("signin.submit"))->isEnabled()) << "the same address still waits";
    // The wait belongs to the address it was started for: with another one the button returns to
    // its first text and can be pressed.
    type(QStringLiteral("bob@example.com"));
    EXPECT_EQ(button(QStringLiteral("signin.submit"))->text(), QStringLiteral("Get code"));
    EXPECT_TRUE(button(QStringLiteral("signin.submit"))->isEnabled());
}

TEST_F(SignInViewTest, TheGuestLineFollowsWhereItIsAllowedAndTheLegalLinksOpenTheirPages)
{
    // The answer is wrapped in an optional here, so the lambda's deduced type is the one the
    // handler returns elsewhere.
    server.setHandler([](const LoopbackServer::Request&) {
        return std::optional(LoopbackServer::Response::json(200, R"({"providers":[],"password":false})"));
    });
    open(false);
    EXPECT_FALSE(visible(QStringLiteral("signin.guestLine")));
    open(true);
    EXPECT_TRUE(visible(QStringLiteral("signin.continueLocal")));
    // The guest entry is a quiet line in the muted colour.
    EXPECT_EQ(button(QStringLiteral("signin.continueLocal"))->palette().color(QPalette::ButtonText),
              Theme::textMuted().current());
    // The part after the colon selects the document that the legal sheet shows.
    view->openLink(QStringLiteral("zazor-legal:privacy"));
    ASSERT_TRUE(view->legal().document());
    EXPECT_EQ(view->legal().document()->id(), QStringLiteral("privacy"));
    view->legal().setDocument(std::nullopt);
    QTest::mouseClick(button(QStringLiteral("signin.continueLocal")), Qt::LeftButton);
    // The guest entry changes the session at once, so no wait is needed here.
    EXPECT_EQ(session->state().kind(), Session::State::Kind::local);
}

// The address's completions start in line with the card's text, yet the
// row they scroll in reaches the card's edges: scrolled, a chip shows out
// to the edge instead of being cut at the card's padding.
TEST_F(SignInViewTest, TheAddressCompletionsLineUpWithTheCardsTextAndScrollOutToItsEdges)
{
    server.setHandler([](const LoopbackServer::Request&) {
        return std::optional(LoopbackServer::Response::json(200, R"({"providers":[],"password":false})"));
    });
    open();
    // Narrow on purpose: the completions must be wider than the card, otherwise there would be
    // nothing to scroll.
    view->resize(280, 900);
    view->activateWindow();
    // The keyboard focus reaches a field only in an active window, and the completions are tested
    // with the field focused.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    field()->setFocus();
    type(QStringLiteral("ann@"));
    auto* strip = find<HorizontalStrip>(QStringLiteral("signin.suggestions"));
    ASSERT_TRUE(strip);
    ASSERT_TRUE(waitFor([&] { return strip->isVisible(); }));
    // Climbs from the field through its parents to the nearest card, which serves as the frame for
    // all positions below.
    QWidget* card = field();
    while (card && !qobject_cast<ZazorCard*>(card))
        card = card->parentWidget();
    ASSERT_TRUE(card);
    // Lets pending layout events run, so the positions read next are final.
    QTest::qWait(0);
    // Gives the left edge of a widget in the card's coordinates, where 0 is the card's own edge.
    const auto leftIn = [card](const QWidget* widget) { return widget->mapTo(card, QPoint(0, 0)).x(); };
    QWidget* first = find(QStringLiteral("signin.suggestion.0"));
    constexpr int padding = 16;
    EXPECT_EQ(leftIn(field()), padding);
    // The first chip starts at 16 like the field, while the viewport around it starts at 0 and is
    // as wide as the card. The inset therefore belongs to the scrolled content and moves with it.
    EXPECT_EQ(leftIn(first), padding);
    EXPECT_EQ(leftIn(strip->viewport()), 0);
    EXPECT_EQ(strip->viewport()->width(), card->width());
    EXPECT_FALSE(strip->horizontalScrollBar()->isVisible());

    QScrollBar* bar = strip->horizontalScrollBar();
    // The bar must be able to reach 24, the padding of 16 plus 8, or the next step would stop
    // short and prove nothing.
    ASSERT_GE(bar->maximum(), padding + 8) << "the chips must not fit the narrow card";
    bar->setValue(padding + 8);
    // Scrolled by 24, the chip moves from 16 to 16 - 24 = -8, so 8 pixels lie beyond the card's
    // edge.
    EXPECT_EQ(leftIn(first), -8);
    // The visible part should begin 8 pixels into the chip, and -8 + 8 = 0 is the card's edge. Cut
    // at the padding, it would begin at 24 and the sum would be 16.
    EXPECT_EQ(leftIn(first) + first->visibleRegion().boundingRect().left(), 0);
}

TEST_F(SignInViewTest, TheWelcomePageStandsBeforeTheFormWhileThePixelWorldIsOn)
{
    server.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() == QLatin1String("/api/v1/public/world"))
            return LoopbackServer::Response::json(
                200, R"({"pixel":true,"catalog":[],"disabled":[],"aging":{"wilt":1,"dust":1,"weeds":1,"webs":1}})");
        return LoopbackServer::Response::json(200, R"({"providers":[],"password":false})");
    });
    // Created before the view opens, so that the first change of the setting is caught.
    QSignalSpy switched(&PixelWorldSetting::shared(), &PixelWorldSetting::changed);
    open();
    // No flag has been saved yet, so the form is shown until the service's answer arrives.
    EXPECT_TRUE(visible(QStringLiteral("signin.form")));
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("signin.welcome")); }))
        << "the service's flag turns the page on while nobody is signed in";
    // The flag is also saved, so a later start can show the page without waiting for the service.
    EXPECT_TRUE(defaults->value(QStringLiteral("world.pixel.enabled")).toBool());
    // Figures already on screen hear of the switch.
    ASSERT_EQ(switched.size(), 1);
    EXPECT_TRUE(switched.first().first().toBool());
    auto* scene = view->findChild<WorldScenePreview*>(QStringLiteral("start.scene"));
    ASSERT_NE(scene, nullptr);
    // Asserted because the next line reads into the optional, which is not allowed while it is
    // empty.
    ASSERT_TRUE(scene->space().has_value()) << "the sample island stands in the world";
    EXPECT_EQ(scene->space()->id, QStringLiteral("guest-welcome"));
    EXPECT_EQ(scene->height(), 340);
    // Mouse events pass through the picture, so it does not keep them from what lies beneath.
    EXPECT_TRUE(scene->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(reachedByScreenReaders(view.get()).contains(scene->scene())) << "the island speaks here";
    QTest::mouseClick(button(QStringLiteral("start.signIn")), Qt::LeftButton);
    EXPECT_TRUE(visible(QStringLiteral("signin.form")));
    // Asserted first, since last() needs an entry.
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().first, QStringLiteral("guest:connect_start"));

    // The sign-in sheet (no guest entry) never shows the page.
    open(false);
    EXPECT_TRUE(visible(QStringLiteral("signin.form")));
}

// The form that replaces the welcome page starts at the address, ahead of
// the provider buttons above it; a later change of stage leaves the focus
// where it is.
TEST_F(SignInViewTest, TheFormReplacingTheWelcomePageFocusesTheAddress)
{
    // The list of providers is not empty here: their buttons stand above the address and would be
    // the first to take the focus.
    server.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() == QLatin1String("/api/v1/public/world"))
            return LoopbackServer::Response::json(
                200, R"({"pixel":true,"catalog":[],"disabled":[],"aging":{"wilt":1,"dust":1,"weeds":1,"webs":1}})");
        if (request.path() == QLatin1String("/api/v1/auth/native/code/request"))
            return LoopbackServer::Response::json(200, R"({"sent":true,"channel":"email","devCode":"123456"})");
        return LoopbackServer::Response::json(200, R"({"providers":["google","apple"],"password":false})");
    });
    // The flag of an earlier start: the screen opens on the welcome page.
    defaults->setValue(QStringLiteral("world.pixel.enabled"), true);
    open();
    view->activateWindow();
    // QApplication reports a focused widget only while a window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    ASSERT_TRUE(visible(QStringLiteral("signin.welcome")));
    QTest::mouseClick(button(QStringLiteral("start.signIn")), Qt::LeftButton);
    // Checked directly after the click: the focus has to move together with the change of page.
    EXPECT_EQ(QApplication::focusWidget(), field());
    // The buttons may be inserted after the form is shown, so the focus is compared again once
    // they are there.
    ASSERT_TRUE(waitFor([&] { return visible(QStringLiteral("signin.provider.google")); }));
    EXPECT_EQ(QApplication::focusWidget(), field()) << "the providers coming in leave it there";

    type(QStringLiteral("ann@example.com"));
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view->model().stage() == Stage::code; }));
    // A full code and the wait over: the primary button is on in both stages.
    clock.advance(std::chrono::seconds(60));
    QWidget* primary = button(QStringLiteral("signin.submit"));
    // A disabled widget cannot hold the focus, so the button has to stay enabled across the change
    // of stage for this check to mean anything.
    primary->setFocus();
    // Called on the model instead of clicking the button for it, so that only the change of stage
    // could move the focus.
    view->model().useAnotherEmail();
    EXPECT_EQ(view->model().stage(), Stage::email);
    EXPECT_EQ(QApplication::focusWidget(), primary) << "going back to the address keeps the focus";
}

TEST_F(SignInViewTest, AScreenClosedWhileItsRequestRunsTakesNoAnswer)
{
    server.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() != QLatin1String("/api/v1/auth/native/code/request"))
            return LoopbackServer::Response::json(200, R"({"providers":[],"password":false})");
        // The answer's body is held back for 200 ms, which leaves time to close the view in
        // between.
        LoopbackServer::Response late = LoopbackServer::Response::json(200, {});
        late.chunks = {{R"({"sent":true,"channel":"email"})", std::chrono::milliseconds(200)}};
        return late;
    });
    open();
    type(QStringLiteral("ann@example.com"));
    QTest::mouseClick(button(QStringLiteral("signin.submit")), Qt::LeftButton);
    // The request must have reached the server before the view goes; otherwise the test would not
    // cover a running request.
    ASSERT_TRUE(waitFor([&] { return count(QStringLiteral("/api/v1/auth/native/code/request")) == 1; }));
    view.reset();
    // Twice the delay of the answer, so it has had time to arrive with no view left to take it. A
    // callback into the destroyed view would show up in this time.
    QTest::qWait(400);
    EXPECT_EQ(session->state().kind(), Session::State::Kind::loading);
}

}  // namespace sign_in_view_test
