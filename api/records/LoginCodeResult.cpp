/*
 * Sorts a sign-in answer into one of two cases, testing the second-factor flag before any token is
 * read.
 */
#include "api/records/LoginCodeResult.h"

#include "api/client/Json.h"

LoginCodeResult LoginCodeResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LoginCodeResult"));
    // An absent flag counts as false.
    if (r.optBoolean(Keys::requiresMfa).value_or(false))
        return mfaRequired(r.string(Keys::challengeId));
    return signedIn(AuthTokens::fromJson(value));
}
