/*
 * Registers two gallery entries, the sign-in form and the list of an account's sign-in methods,
 * and builds the widget for a named state. A builder first gives the workspace's service its
 * prepared answers, then makes a host page with a session of its own, and lastly puts the view on
 * that page. States that come after a network answer are reached by driving the view's model: a
 * handler on its changed signal waits until the model is ready and then takes the next step.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/signin/SignInMethodsSection.h"
#include "DozudOru/signin/SignInView.h"
#include "DozudOru/signin/SocialSignInButtons.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/session/Session.h"
#include "platform/secrets/SecretStore.h"
#include "platform/urls/WebAuthenticationSession.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GallerySecrets.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace sign_in_screens {

// A browser that takes every address and never comes back: the flow waits.
struct StillBrowser final : UrlOpener {
    bool open(const QUrl&) override { return true; }
};

// What a page needs and keeps for as long as it lives.
struct Page : QWidget {
    // The browser is built from the opener, so the opener must stay declared first: members are
    // constructed in declaration order and destroyed in reverse.
    StillBrowser opener;
    WebAuthenticationSession browser{opener};
    // Null until page() fills it; the builders dereference it without a check, so a Page should
    // come from page().
    Session* session = nullptr;
};

Page* page(GalleryWorkspace& workspace)
{
    auto* made = new Page;
    auto* layout = new QVBoxLayout(made);
    layout->setContentsMargins(0, 0, 0, 0);
    // Copied into the session's lambda below, which can then outlive this function. The lambda
    // ignores its argument and returns this same client for whichever Auth it is asked.
    const ZazorClient client = workspace.data().client();
    made->session =
        new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false, std::make_shared<GallerySecrets>()),
                    &UserDefaults::standard(), [client](ZazorClient::Auth) { return client; }, workspace.data().clock());
    // As a child object the session is deleted together with the page.
    made->session->setParent(made);
    return made;
}

// The sign-in screen: the form with providers, their failure, a code sent,
// a refused code request, the second factor, the browser waiting, and the
// welcome page of the pixel world.
QWidget* signIn(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    service.answer(QStringLiteral("GET /api/v1/auth/methods"), state == QLatin1String("providersFailed") ? 500 : 200,
                   R"({"providers":["google","apple","yandex"],"password":false})");
    // Status and body change together: "error" gets 429 with an error code, the other states get
    // 200 and a resend delay of 42 seconds.
    service.answer(QStringLiteral("POST /api/v1/auth/native/code/request"), state == QLatin1String("error") ? 429 : 200,
                   state == QLatin1String("error")
                       ? R"({"error":{"code":"LOGIN_CODE_RATE_LIMITED","message":"limited"}})"
                       : R"({"sent":true,"channel":"email","resendAfterSeconds":42})");
    // Set for all states, but here only "mfa" submits a code and so asks for it.
    service.answer(QStringLiteral("POST /api/v1/auth/native/code/verify"), 200,
                   R"({"requiresMfa":true,"challengeId":"ch"})");
    const bool welcome = state == QLatin1String("welcome");
    // Written for every state, false included, so that a welcome page shown earlier does not leave
    // the setting on for the next one.
    PixelWorldSetting::setEnabled(welcome);
    if (welcome)
        service.answer(QStringLiteral("GET /api/v1/public/world"), 200,
                       R"({"pixel":true,"catalog":[],"disabled":[],"aging":{"wilt":1,"dust":1,"weeds":1,"webs":1}})");
    Page* host = page(workspace);
    auto* view = new SignInView(*host->session, true, host->browser, workspace.data().clock(), UserDefaults::standard());
    // Adding the view to the layout also makes the host page its parent.
    host->layout()->addWidget(view);
    SignInModel& model = view->model();
    // "code", "error", "mfa" and "browser" get an address; the other three keep the form as it
    // opens.
    if (state != QLatin1String("email") && state != QLatin1String("providersFailed") && !welcome) {
        model.setEmail(QStringLiteral("aigerim.nurlanovna@example.com"));
        if (state != QLatin1String("browser"))
            model.submit();
    }
    if (state == QLatin1String("mfa")) {
        // Entered ahead of time, so the handler below has nothing left to do but submit.
        model.setCode(QStringLiteral("123456"));
        // The code stage comes with the answer; then the second factor.
        QObject::connect(&model, &SignInModel::changed, &model, [&model] {
            // The signal can come many times. The stage test ends the submitting once the model
            // moves on to the second factor, and the busy test prevents a second request while one
            // is running.
            if (model.stage() == SignInModel::Stage::code && !model.isBusy())
                model.submit();
        });
    }
    if (state == QLatin1String("browser")) {
        if (auto* social = view->findChild<SocialSignInButtons*>())
            QObject::connect(&social->model(), &SocialSignInModel::changed, &social->model(), [social] {
                // The providers arrive with the answer to the methods request, so signing in waits
                // for a finished load and a list that is not empty.
                if (!social->model().isLoading() && !social->model().isBusy() && !social->model().providers().isEmpty())
                    social->model().signIn(QStringLiteral("google"));
            });
    }
    return host;
}

// The sign-in methods of an account's settings: linked and to link, and a
// refused unlink.
QWidget* methods(GalleryWorkspace& workspace, const QString& state)
{
    workspace.service().answer(
        QStringLiteral("GET /api/v1/auth/oauth/accounts"), 200,
        R"({"accounts":[{"provider":"google","providerEmail":"aigerim@gmail.com"},{"provider":"github","providerLogin":"aigerim"}],)"
        R"("hasPassword":false,"linkProviders":["google","yandex","vk"]})");
    workspace.service().answer(QStringLiteral("DELETE /api/v1/auth/oauth/github"), 409,
                               R"({"error":{"code":"last_method","message":"Keep at least one way to sign in."}})");
    Page* host = page(workspace);
    host->layout()->setContentsMargins(16, 16, 16, 16);
    auto* section = new SignInMethodsSection(*host->session, host->browser, workspace.data().clock());
    host->layout()->addWidget(section);
    // The cast holds because page() installs a QVBoxLayout; QLayout itself has no addStretch. The
    // stretch takes the spare height and keeps the section at the top.
    static_cast<QVBoxLayout*>(host->layout())->addStretch(1);
    if (state == QLatin1String("refused"))
        QObject::connect(&section->model(), &SignInMethodsModel::changed, section, [section] {
            // The error test ends the loop: the refusal raises changed again, and without the test
            // each refusal would send another unlink.
            if (section->model().linked() && !section->model().isBusy() && !section->model().error())
                section->model().unlink(QStringLiteral("github"));
        });
    return host;
}

// The lambda runs when this constant is initialised, which is what adds the entries. "code" is
// compared nowhere above: it is what remains when the address is submitted and the request
// succeeds.
const bool registered = [] {
    Gallery::add({QStringLiteral("signin"),
                  {QStringLiteral("email"), QStringLiteral("providersFailed"), QStringLiteral("code"),
                   QStringLiteral("error"), QStringLiteral("mfa"), QStringLiteral("browser"), QStringLiteral("welcome")},
                  QSize(520, 860), signIn});
    Gallery::add({QStringLiteral("signin-methods"), {QStringLiteral("loaded"), QStringLiteral("refused")},
                  QSize(520, 420), methods});
    return true;
}();

}  // namespace sign_in_screens
