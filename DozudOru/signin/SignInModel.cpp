/*
 * Moves the person through three stages. In the email stage submit() asks for a code, and its
 * success leads to the code stage; there submit() verifies the code, and the mfa stage follows
 * only when a sign-in step asks for a second factor. Code requests and verifications share busy_,
 * so one of them runs at a time. The session may replace the screen while a request is waiting, so
 * the coroutines test a QPointer to the model before touching it again. Views read the getters
 * again on changed().
 */
#include "DozudOru/signin/SignInModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/client/APIError.h"
#include "api/records/CodeRequestResult.h"
#include "api/schema/Schemas/WorldConfig.h"
#include "l10n/generated/Auth.h"
#include "l10n/generated/SignIn.h"
#include "platform/clock/Clock.h"

namespace sign_in_model {

void trackVerify(const char* phase)
{
    AppAnalytics::track(QStringLiteral("auth:code_verify"), QJsonObject{{QStringLiteral("phase"), QLatin1String(phase)}});
}

}  // namespace sign_in_model

SignInModel::SignInModel(Session& session, Clock& clock, QSettings& defaults, bool allowLocalStart, QObject* parent)
    : QObject(parent), session_(&session), clock_(clock), defaults_(defaults), allowLocalStart_(allowLocalStart)
{
}

// An unchanged text emits nothing, so a field that writes back what it was just given starts no
// loop of signals. The other two setters do the same.
void SignInModel::setEmail(const QString& email)
{
    if (email_ == email)
        return;
    email_ = email;
    Q_EMIT changed();
}

void SignInModel::setCode(const QString& code)
{
    if (code_ == code)
        return;
    code_ = code;
    Q_EMIT changed();
}

void SignInModel::setMfaCode(const QString& mfaCode)
{
    if (mfaCode_ == mfaCode)
        return;
    mfaCode_ = mfaCode;
    Q_EMIT changed();
}

// Depends on the typed address and on the clock. No signal is emitted as the seconds pass, so a
// view with a countdown has to ask again by itself.
qint64 SignInModel::remaining() const
{
    return delivery_.remainingSeconds(email_, clock_.now());
}

bool SignInModel::canSubmit() const
{
    return SignInRules::canSubmit(stage_, email_, code_, mfaCode_);
}

bool SignInModel::canPressPrimary() const
{
    // The wait blocks the button only in the email stage, where it asks for a code; a code that
    // has arrived can be verified while the wait still runs.
    return !busy_ && canSubmit() && !(stage_ == Stage::email && remaining() > 0);
}

bool SignInModel::canResend() const
{
    return !busy_ && remaining() == 0;
}

QString SignInModel::pitch() const
{
    switch (stage_) {
    case Stage::email:
        return L10n::SignIn::pitch();
    case Stage::code:
        return delivery_.channel == LoginCodeChannel::app ? L10n::Auth::Code::sentApp()
                                                           : L10n::Auth::Code::sentEmail(email_);
    case Stage::mfa:
        return L10n::SignIn::mfaPitch();
    }
    return {};
}

QString SignInModel::primaryTitle() const
{
    switch (stage_) {
    case Stage::email: {
        const qint64 seconds = remaining();
        // With 42 seconds left the title counts down from 42; at 0 it offers to get a code.
        return seconds > 0 ? L10n::Auth::Code::resendIn(QString::number(seconds)) : L10n::SignIn::getCode();
    }
    case Stage::code:
        return L10n::SignIn::submit();
    case Stage::mfa:
        return L10n::SignIn::mfaSubmit();
    }
    return {};
}

QString SignInModel::resendTitle() const
{
    const qint64 seconds = remaining();
    return seconds < 1 ? L10n::Auth::Code::resendEmail() : L10n::Auth::Code::resendEmailIn(QString::number(seconds));
}

bool SignInModel::offersGuestEntry() const
{
    return session_ && !session_->hasPendingLocalTransfer();
}

bool SignInModel::pixelWorld() const
{
    return PixelWorldSetting::enabled(defaults_);
}

bool SignInModel::showsWelcome() const
{
    // showsForm_ is never set back, so once the form has been asked for, this model does not show
    // the welcome page again.
    return pixelWorld() && allowLocalStart_ && !showsForm_ && offersGuestEntry();
}

void SignInModel::showForm()
{
    AppAnalytics::track(QStringLiteral("guest:connect_start"));
    showsForm_ = true;
    Q_EMIT changed();
}

// Not a coroutine itself: it hands on the task of the step that fits the stage.
QCoro::Task<> SignInModel::submit()
{
    if (stage_ == Stage::email)
        return requestCode(LoginCodeVia::_auto);
    return verify();
}

QCoro::Task<> SignInModel::verify()
{
    if (busy_ || !session_)
        co_return;
    setBusy(true);
    setError(std::nullopt);
    const QPointer<SignInModel> self(this);
    sign_in_model::trackVerify("start");
    try {
        // submit() calls this only outside the email stage, so the other branch is the second
        // factor.
        if (stage_ == Stage::code) {
            const Session::SignInStep step = co_await session_->signIn(email_, code_);
            // Only a step that asks for a second factor needs work here; after a completed sign-in
            // the session has changed and the model may already be gone.
            if (self && step.kind() == Session::SignInStep::Kind::mfa)
                self->providerStep(step);
        } else {
            co_await session_->completeMfa(challengeId_, SignInRules::trimmedMfa(mfaCode_));
        }
        sign_in_model::trackVerify("success");
    } catch (const std::exception& error) {
        sign_in_model::trackVerify("failure");
        if (self)
            self->failWith(error);
    }
    if (self)
        self->setBusy(false);
}

// Serves both the first request and a resend. It checks the wait itself, so a call during the wait
// sends nothing even if a button let it through.
QCoro::Task<> SignInModel::requestCode(LoginCodeVia via)
{
    if (busy_ || remaining() != 0 || !session_)
        co_return;
    setBusy(true);
    setError(std::nullopt);
    AppAnalytics::authCodeRequest(QStringLiteral("start"), false);
    const QPointer<SignInModel> self(this);
    // The address is copied, so that the wait is recorded for the one the code was sent to even if
    // the field is edited meanwhile.
    const QString email = email_;
    const ZazorClient client = session_->onlineClient();
    try {
        const CodeRequestResult result = co_await client.requestLoginCode(email, via);
        if (!self)
            co_return;
        self->delivery_.sent(result, email, self->clock_.now());
        // Replaces whatever was typed for an earlier code, with an empty text unless the answer
        // brings a code along.
        self->code_ = result.devCode.value_or(QString());
        self->stage_ = Stage::code;
        AppAnalytics::authCodeRequest(QStringLiteral("success"), false);
        // The delivery, code and stage are set before this, so its changed() shows them together;
        // the focus is requested only after views could switch to the code field.
        self->setBusy(false);
        Q_EMIT self->focusRequested(Field::code);
        co_return;
    } catch (const ZazorClient::APIError& error) {
        // The service refused because a code went out recently: its wait is taken over, or 60
        // seconds if it names none, so the countdown starts although nothing was sent now.
        if (self && error.code == QLatin1String("LOGIN_CODE_COOLDOWN"))
            self->delivery_.wait(email, error.retryAfterSeconds.value_or(60), self->clock_.now());
        if (self)
            self->failWith(error);
    } catch (const std::exception& error) {
        if (self)
            self->failWith(error);
    }
    AppAnalytics::authCodeRequest(QStringLiteral("failure"), false);
    if (self)
        self->setBusy(false);
}

// A refusal by the service gets its own text; any other exception is shown as a network error.
void SignInModel::failWith(const std::exception& error)
{
    if (const auto* service = dynamic_cast<const ZazorClient::APIError*>(&error))
        setError(SignInRules::message(*service));
    else
        setError(L10n::SignIn::Errors::network());
}

void SignInModel::useAnotherEmail()
{
    // A running request would still write the stage and the error when it ends, so going back is
    // refused until then.
    if (busy_)
        return;
    // The address and the delivery stay, so going back does not shorten the wait for the same
    // address.
    stage_ = Stage::email;
    code_.clear();
    mfaCode_.clear();
    error_.reset();
    Q_EMIT changed();
}

void SignInModel::startLocal()
{
    if (session_ && offersGuestEntry())
        session_->startLocal();
}

// Called both by verify() and for a provider sign-in. The challenge is stored before the stage
// changes, because completeMfa() needs it; other kinds of step are ignored.
void SignInModel::providerStep(const Session::SignInStep& step)
{
    if (step.kind() != Session::SignInStep::Kind::mfa)
        return;
    challengeId_ = step.challengeId();
    stage_ = Stage::mfa;
    Q_EMIT changed();
    Q_EMIT focusRequested(Field::mfa);
}

void SignInModel::providerError(const QString& text)
{
    setError(text);
}

// Needs no busy_, since it touches neither the form nor the stage. When the request fails, the
// stored setting stays as it is.
QCoro::Task<> SignInModel::refreshWorldFlag()
{
    if (!session_)
        co_return;
    const QPointer<SignInModel> self(this);
    std::optional<bool> pixel;
    const ZazorClient client = session_->onlineClient();
    try {
        pixel = (co_await client.publicWorldConfig()).pixel;
    } catch (const std::exception&) {
        co_return;
    }
    // A late answer after somebody signed in leaves the flag alone.
    if (!self || !self->session_ || self->session_->user())
        co_return;
    // Stored and announced only when it differs, so an unchanged flag redraws nothing.
    if (self->pixelWorld() != *pixel) {
        PixelWorldSetting::setEnabled(self->defaults_, *pixel);
        Q_EMIT self->changed();
    }
}

void SignInModel::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT changed();
}

void SignInModel::setError(const std::optional<QString>& error)
{
    if (error_ == error)
        return;
    error_ = error;
    Q_EMIT changed();
}
