/*
 * Reads the transfer grant from a JSON object and writes it back under the same three keys, all
 * plain text.
 */
#include "api/account/AccountMergeGrant.h"

#include "api/client/Json.h"

AccountMergeGrant AccountMergeGrant::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AccountMergeGrant"));
    return {r.string("code"), r.string("email"), r.string("expiresAt")};
}

QJsonValue AccountMergeGrant::toJson() const
{
    return JsonWriter().set("code", code).set("email", email).set("expiresAt", expiresAt);
}
