/*
 * Converts the purge date of a requested account deletion to and from JSON, under one key.
 */
#include "api/records/AccountDeletion.h"

#include "api/client/Json.h"

AccountDeletion AccountDeletion::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AccountDeletion"));
    return {r.date("purgeAt")};
}

QJsonValue AccountDeletion::toJson() const
{
    return JsonWriter().set("purgeAt", purgeAt);
}
