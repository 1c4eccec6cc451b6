/*
 * Converts a merge account to and from JSON; the values fill the members by position, id before
 * email.
 */
#include "api/account/AccountMergeIdentity.h"

#include "api/client/Json.h"

AccountMergeIdentity AccountMergeIdentity::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AccountMergeIdentity"));
    return {r.string("id"), r.string("email")};
}

QJsonValue AccountMergeIdentity::toJson() const
{
    return JsonWriter().set("id", id).set("email", email);
}
