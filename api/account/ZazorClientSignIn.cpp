/*
 * Carries the sign-in calls, from asking for a code to refreshing tokens and logging out. A mailed
 * code, an OAuth code and an Apple identity token all end in the same login result, so callers can
 * handle it in one place. The second factor and the refresh give tokens directly. Tokens are
 * returned to the caller and not stored here.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/AuthMethods.h"
#include "api/records/AuthTokens.h"
#include "api/records/CodeRequestResult.h"
#include "api/records/LoginCodeResult.h"
#include "api/records/LinkedProviders.h"
#include "api/records/LoginCodeVia.h"

// Request bodies are written in place; every key of them is always written
// except the two names of signInWithApple.

QCoro::Task<CodeRequestResult> ZazorClient::requestLoginCode(QString email, LoginCodeVia via) const
{
    // The same address has to be given again to verifyLoginCode, as nothing is remembered between
    // the two calls.
    const QJsonValue body = JsonWriter().set("email", email).set("via", via);
    return makeRequest<CodeRequestResult>("POST", Path("api/v1/auth/native/code/request"), body, {},
                                                      false);
}

QCoro::Task<LoginCodeResult> ZazorClient::verifyLoginCode(QString email, QString code) const
{
    // Address and code are sent as typed; trimming or changing case is left to the caller.
    const QJsonValue body = JsonWriter().set("email", email).set("code", code);
    return makeRequest<LoginCodeResult>("POST", Path("api/v1/auth/native/code/verify"), body, {}, false);
}

QCoro::Task<LoginCodeResult> ZazorClient::exchangeOAuthCode(QString code, QString verifier) const
{
    // The verifier must belong to the OAuth attempt that produced the code, so the caller has to
    // keep it until the code arrives.
    const QJsonValue body = JsonWriter().set("code", code).set("verifier", verifier);
    return makeRequest<LoginCodeResult>("POST", Path("api/v1/auth/native/oauth/exchange"), body, {},
                                                    false);
}

QCoro::Task<LoginCodeResult> ZazorClient::signInWithApple(QString identityToken, QString nonce,
                                                          std::optional<QString> givenName,
                                                          std::optional<QString> familyName) const
{
    // An unset name is left out of the body. Apple hands the name over at the first authorization
    // and not at later ones, so both are optional.
    const QJsonValue body = JsonWriter()
                                .set("identityToken", identityToken)
                                .set("nonce", nonce)
                                .set("givenName", givenName)
                                .set("familyName", familyName);
    return makeRequest<LoginCodeResult>("POST", Path("api/v1/auth/native/apple"), body, {}, false);
}

QCoro::Task<AuthTokens> ZazorClient::verifyNativeMfa(QString challengeId, QString code) const
{
    // The challenge id ties the code to a login already begun; the code alone does not say which
    // one.
    const QJsonValue body = JsonWriter().set("challengeId", challengeId).set("code", code);
    return makeRequest<AuthTokens>("POST", Path("api/v1/auth/native/login/mfa"), body, {}, false);
}

QCoro::Task<AuthTokens> ZazorClient::refreshTokens(QString refreshToken) const
{
    // The result is a full token answer, so the caller should replace what it holds with it, not
    // just the access token.
    const QJsonValue body = JsonWriter().set("refreshToken", refreshToken);
    return makeRequest<AuthTokens>("POST", Path("api/v1/auth/native/refresh"), body, {}, false);
}

QCoro::Task<> ZazorClient::logout(QString refreshToken) const
{
    // The refresh token names the session to end, so it must be read before the device forgets it.
    const QJsonValue body = JsonWriter().set("refreshToken", refreshToken);
    // The answer must carry its Boolean "success"; the device forgets the
    // account whatever it says.
    co_await makeRequest<AnswerMember<"success", bool>>("POST", Path("api/v1/auth/native/logout"), body);
}

QCoro::Task<AuthMethods> ZazorClient::authMethods(QString timeZone, std::optional<QString> storefront) const
{
    // Platform and time zone are sent in every case, the storefront just when known, so the
    // service can choose which methods to offer.
    Query query{{QStringLiteral("platform"), config_.platform}, {QStringLiteral("tz"), timeZone}};
    if (storefront)
        query.insert(QStringLiteral("storefront"), *storefront);
    return makeRequest<AuthMethods>("GET", "api/v1/auth/methods", {}, query, false);
}

QCoro::Task<LinkedProviders> ZazorClient::linkedProviders() const
{
    // Lists the providers tied to the current account, unlike authMethods, which asks what can be
    // offered before a sign-in.
    return makeRequest<LinkedProviders>("GET", "api/v1/auth/oauth/accounts");
}
