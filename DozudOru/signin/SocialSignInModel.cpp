/*
 * Runs two coroutine flows: loading the provider list, and one sign-in through the browser. Either
 * can resume after the model was deleted, so each holds a QPointer to the model and checks it
 * after a wait before touching members. Loads are numbered and only the newest may store its
 * result, while the busy flag keeps a second sign-in from starting. Listeners learn of new state
 * through changed(), and the host gets a step or an error text through its two callbacks.
 */
#include "DozudOru/signin/SocialSignInModel.h"

#include "DozudOru/signin/BrowserSignIn.h"
#include "DozudOru/signin/SignInRules.h"
#include "DozudOru/signin/SignInSignals.h"
#include "ZazorKit/session/SocialSignIn.h"
#include "api/account/NativeDistribution.h"
#include "api/records/AuthMethods.h"
#include "l10n/generated/SignIn.h"

#include <QtCore/QLoggingCategory>

namespace social_sign_in_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.signin")

}  // namespace social_sign_in_model

SocialSignInModel::SocialSignInModel(Session& session, WebAuthenticationSession& browser, Clock& clock, OnStep onStep,
                                     OnError onError, QObject* parent)
    : QObject(parent), session_(&session), clock_(clock), browser_(new BrowserSignIn(browser, clock, this)),
      onStep_(std::move(onStep)), onError_(std::move(onError))
{
    connect(browser_, &BrowserSignIn::waitingChanged, this, &SocialSignInModel::changed);
}

SocialSignInModel::~SocialSignInModel() = default;

bool SocialSignInModel::isWaiting() const
{
    return browser_->isWaiting();
}

QCoro::Task<> SocialSignInModel::load()
{
    // The number tells this load from later ones. If load 1 still waits when retry() starts load
    // 2, it finds 1 != 2 on resuming and returns without writing anything.
    const quint64 load = ++loads_;
    loading_ = true;
    loadFailed_ = false;
    providers_.clear();
    // Emitted before the first wait, so the old buttons go and the loading row appears at once.
    Q_EMIT changed();
    const QPointer<SocialSignInModel> self(this);
    const std::optional<QString> storefront = co_await SignInSignals::storefront(clock_, this);
    if (!self || load != self->loads_ || !self->session_)
        co_return;
    // The client is kept in the coroutine's own frame, so the request does not go through the
    // session again.
    const ZazorClient client = self->session_->onlineClient();
    try {
        const AuthMethods methods = co_await client.authMethods(SignInSignals::timeZone(), storefront);
        if (!self || load != self->loads_)
            co_return;
        self->providers_ = methods.providers;
        self->loading_ = false;
    } catch (const std::exception& error) {
        // An exception also arrives after a wait, so the same check is needed before writing here.
        if (!self || load != self->loads_)
            co_return;
        qCInfo(social_sign_in_model::log) << "sign-in providers not loaded:" << error.what();
        self->loading_ = false;
        self->loadFailed_ = true;
    }
    Q_EMIT self->changed();
}

void SocialSignInModel::retry()
{
    load();
}

void SocialSignInModel::scenePhaseChanged(ScenePhase::Phase phase)
{
    if (phase == ScenePhase::Phase::background) {
        wasBackgrounded_ = true;
    } else if (phase == ScenePhase::Phase::active && wasBackgrounded_) {
        // Cleared even when a flow is running, so a reload skipped for that reason is not made up
        // later. An active phase with no background phase before it does nothing.
        wasBackgrounded_ = false;
        if (!busy_)
            load();
    }
}

// The provider is taken by value, because the coroutine still needs it after its caller has
// returned.
QCoro::Task<> SocialSignInModel::signIn(QString provider)
{
    if (busy_ || !session_)
        co_return;
    // Set before the first wait, so a second click during the storefront query already ends at the
    // check above.
    setBusy(true);
    const QPointer<SocialSignInModel> self(this);
    // The challenge goes into the start URL, while the verifier stays here until exchange() sends
    // it with the code.
    const SocialSignIn::PKCE pkce = SocialSignIn::PKCE::make();
    const ZazorClient client = session_->onlineClient();
    const std::optional<QString> storefront = co_await SignInSignals::storefront(clock_, this);
    if (!self)
        co_return;
    // The start URL and the browser flow must get the same scheme.
    const QString scheme = NativeDistribution::callbackScheme();
    const QUrl start = SocialSignIn::startURL(client.config().baseURL, provider, pkce.challenge,
                                              SignInSignals::timeZone(), storefront, client.config().platform,
                                              std::nullopt, scheme);
    const BrowserSignIn::Result result = co_await self->browser_->run(start, scheme);
    if (!self)
        co_return;
    switch (result.ending) {
    case BrowserSignIn::Ending::callback: {
        const SocialSignIn::Callback callback = SocialSignIn::parse(*result.callback);
        if (callback.kind() == SocialSignIn::Callback::Kind::code)
            co_await self->exchange(callback.value(), pkce.verifier);
        else if (callback.kind() == SocialSignIn::Callback::Kind::failed)
            self->onError_(SignInRules::failureText(callback.value(), provider));
        break;
    }
    case BrowserSignIn::Ending::timedOut:
        self->onError_(L10n::SignIn::Social::timedOut());
        break;
    case BrowserSignIn::Ending::notOpened:
        self->onError_(L10n::SignIn::Social::failed());
        break;
    case BrowserSignIn::Ending::cancelled:
        break;
    }
    // exchange() waits and the callbacks run the host's code, so the model is checked once more
    // before the buttons are released.
    if (self)
        self->setBusy(false);
}

QCoro::Task<> SocialSignInModel::exchange(QString code, QString verifier)
{
    const QPointer<SocialSignInModel> self(this);
    // Stays empty when the exchange fails. The callbacks are called outside the try block, so an
    // exception from them is not taken for a failed exchange.
    std::optional<Session::SignInStep> step;
    try {
        step = co_await session_->signInWithOAuthCode(code, verifier);
    } catch (const std::exception& error) {
        qCInfo(social_sign_in_model::log) << "provider code not exchanged:" << error.what();
    }
    if (!self)
        co_return;
    if (step)
        onStep_(*step);
    else
        onError_(L10n::SignIn::Social::failed());
}

void SocialSignInModel::cancel()
{
    browser_->cancel();
}

void SocialSignInModel::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT changed();
}
