/*
 * Keeps the last answer about linked providers and runs the link and unlink requests that change
 * it. Both requests go through begin() and end(), which hold busy_ so that a second one returns at
 * once, and both read the list again through load() before they finish. Views read the getters
 * again on changed(), the one signal for all of the state. The model may be destroyed while a
 * request is waiting, so the coroutines test a QPointer to it before they touch members again.
 */
#include "DozudOru/signin/SignInMethodsModel.h"

#include "DozudOru/signin/BrowserSignIn.h"
#include "DozudOru/signin/SignInRules.h"
#include "DozudOru/signin/SignInSignals.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/session/SocialSignIn.h"
#include "api/account/NativeDistribution.h"
#include "api/client/APIError.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/SignIn.h"

#include <QtCore/QLoggingCategory>

namespace sign_in_methods_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.signin")

}  // namespace sign_in_methods_model

SignInMethodsModel::SignInMethodsModel(Session& session, WebAuthenticationSession& browser, Clock& clock, QObject* parent)
    : QObject(parent), session_(&session), clock_(clock), browser_(new BrowserSignIn(browser, clock, this))
{
    // isWaiting() reads the browser flow directly, so its change is passed on as a change of this
    // model.
    connect(browser_, &BrowserSignIn::waitingChanged, this, &SignInMethodsModel::changed);
}

SignInMethodsModel::~SignInMethodsModel() = default;

bool SignInMethodsModel::isWaiting() const
{
    return browser_->isWaiting();
}

bool SignInMethodsModel::isShown() const
{
    // Without an answer, before the first load or after a failed one, this is true.
    return !linked_ || !linked_->accounts.isEmpty() || !linked_->linkProviders.isEmpty();
}

// Goes by the service's list and drops what is linked: with google, github and vk allowed and
// github linked, the result is google, vk. Without an answer it is empty.
QStringList SignInMethodsModel::linkable() const
{
    QStringList providers;
    if (!linked_)
        return providers;
    for (const QString& provider : linked_->linkProviders) {
        const bool isLinked = std::any_of(linked_->accounts.cbegin(), linked_->accounts.cend(),
                                          [&](const LinkedProvider& account) { return account.provider == provider; });
        if (!isLinked)
            providers.append(provider);
    }
    return providers;
}

// Leaves busy_ and error_ alone, so unlink() and link() can await it in the middle of their own
// work without losing an error already set.
QCoro::Task<> SignInMethodsModel::load()
{
    if (!session_)
        co_return;
    const QPointer<SignInMethodsModel> self(this);
    const ZazorClient client = session_->client();
    std::optional<LinkedProviders> answer;
    try {
        answer = co_await client.linkedProviders();
    } catch (const std::exception& error) {
        qCInfo(sign_in_methods_model::log) << "linked providers not loaded:" << error.what();
    }
    if (!self)
        co_return;
    // After a failure the answer is empty, so an earlier list is dropped rather than kept as if it
    // were current.
    self->linked_ = answer;
    Q_EMIT self->changed();
}

// Each path after this must reach end() while the model lives, or busy_ stays true and later links
// and unlinks return without doing anything.
void SignInMethodsModel::begin()
{
    busy_ = true;
    error_.reset();
    Q_EMIT changed();
}

void SignInMethodsModel::end()
{
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> SignInMethodsModel::unlink(QString provider)
{
    if (busy_ || !session_)
        co_return;
    begin();
    const QPointer<SignInMethodsModel> self(this);
    const ZazorClient client = session_->client();
    bool unlinked = false;
    try {
        co_await client.unlinkProvider(provider);
        unlinked = true;
    } catch (const ZazorClient::APIError& error) {
        // The service's own message is shown for its refusals; other failures get a general text.
        if (self)
            self->error_ = error.message;
    } catch (const std::exception&) {
        if (self)
            self->error_ = L10n::Settings::Methods::failed();
    }
    if (!self)
        co_return;
    // The list is read again before end(), so the model stays busy until the new list is in place.
    if (unlinked)
        co_await self->load();
    if (self)
        self->end();
}

// Runs in order: a ticket for the signed-in account, the start address that carries it, the
// browser, then the callback. Without a ticket it stops before the browser opens.
QCoro::Task<> SignInMethodsModel::link(QString provider)
{
    if (busy_ || !session_)
        co_return;
    begin();
    const QPointer<SignInMethodsModel> self(this);
    const ZazorClient client = session_->client();
    std::optional<QString> ticket;
    try {
        ticket = co_await client.oauthLinkTicket();
    } catch (const std::exception& error) {
        qCInfo(sign_in_methods_model::log) << "link ticket not given:" << error.what();
    }
    if (!self)
        co_return;
    if (!ticket) {
        self->error_ = L10n::Settings::Methods::failed();
        self->end();
        co_return;
    }
    const SocialSignIn::PKCE pkce = SocialSignIn::PKCE::make();
    const std::optional<QString> storefront = co_await SignInSignals::storefront(clock_, this);
    if (!self)
        co_return;
    const QString scheme = NativeDistribution::callbackScheme();
    const QUrl start = SocialSignIn::startURL(client.config().baseURL, provider, pkce.challenge,
                                              SignInSignals::timeZone(), storefront, client.config().platform, ticket,
                                              scheme);
    const BrowserSignIn::Result result = co_await self->browser_->run(start, scheme);
    if (!self)
        co_return;
    switch (result.ending) {
    case BrowserSignIn::Ending::callback: {
        const SocialSignIn::Callback callback = SocialSignIn::parse(*result.callback);
        if (callback.kind() == SocialSignIn::Callback::Kind::failed)
            self->error_ = SignInRules::failureText(callback.value(), provider);
        // Read again whether the callback reports success or failure; the error set above survives
        // the load.
        co_await self->load();
        break;
    }
    case BrowserSignIn::Ending::timedOut:
        self->error_ = L10n::SignIn::Social::timedOut();
        break;
    case BrowserSignIn::Ending::notOpened:
        self->error_ = L10n::Settings::Methods::failed();
        break;
    // Cancelling is no failure, so error_ stays empty as begin() left it.
    case BrowserSignIn::Ending::cancelled:
        break;
    }
    if (self)
        self->end();
}

// Does not clear busy_ itself: that happens in end(), once link() resumes from the browser flow.
void SignInMethodsModel::cancel()
{
    browser_->cancel();
}
