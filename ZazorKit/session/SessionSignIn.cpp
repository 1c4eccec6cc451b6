/*
 * Turns the service's answers to sign-in requests into session state. The three first steps end in
 * accept, which either returns a challenge id and leaves the session as it was, or stores the
 * tokens through apply. After a challenge, completeMfa sends that id with the code and applies the
 * tokens itself.
 */
#include "ZazorKit/session/Session.h"

#include "api/records/AuthTokens.h"
#include "api/records/LoginCodeResult.h"

// Each sign-in call goes through a fresh online client; the sign-in requests
// themselves carry no authorisation. Whatever the state, accepted tokens end
// in signedIn with the user of those tokens.

QCoro::Task<Session::SignInStep> Session::signIn(QString email, QString code)
{
    // The session may be destroyed while the request is awaited, so this weak pointer is tested
    // before any member is used again. The caller then gets done although no tokens were stored.
    const QPointer<Session> self(this);
    const LoginCodeResult result = co_await onlineClient().verifyLoginCode(std::move(email), std::move(code));
    if (!self)
        co_return SignInStep::done();
    co_return accept(result);
}

QCoro::Task<Session::SignInStep> Session::signInWithOAuthCode(QString oauthCode, QString verifier)
{
    const QPointer<Session> self(this);
    const LoginCodeResult result = co_await onlineClient().exchangeOAuthCode(std::move(oauthCode), std::move(verifier));
    if (!self)
        co_return SignInStep::done();
    co_return accept(result);
}

QCoro::Task<Session::SignInStep> Session::signInWithApple(QString identityToken, QString nonce,
                                                          std::optional<QString> givenName,
                                                          std::optional<QString> familyName)
{
    const QPointer<Session> self(this);
    const LoginCodeResult result = co_await onlineClient().signInWithApple(
        std::move(identityToken), std::move(nonce), std::move(givenName), std::move(familyName));
    if (!self)
        co_return SignInStep::done();
    co_return accept(result);
}

QCoro::Task<> Session::completeMfa(QString challengeId, QString code)
{
    const QPointer<Session> self(this);
    // A refused code throws here, so apply is not reached.
    const AuthTokens tokens = co_await onlineClient().verifyNativeMfa(std::move(challengeId), std::move(code));
    if (self)
        apply(tokens);
}

Session::SignInStep Session::accept(const LoginCodeResult& result)
{
    if (const auto* mfa = std::get_if<LoginCodeResult::MfaRequired>(&result.value))
        return SignInStep::mfa(mfa->challengeId);
    // Whatever is not MfaRequired is taken as SignedIn; any further alternative in the variant
    // would make std::get throw.
    apply(std::get<LoginCodeResult::SignedIn>(result.value).tokens);
    return SignInStep::done();
}
