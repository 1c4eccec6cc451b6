/*
 * Converts the account's deletion state to and from JSON; the purge date is optional, the
 * `deleting` flag is not.
 */
#include "api/records/AccountDeletionState.h"

#include "api/client/Json.h"

AccountDeletionState AccountDeletionState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AccountDeletionState"));
    return {r.boolean("deleting"), r.optDate("purgeAt")};
}

QJsonValue AccountDeletionState::toJson() const
{
    return JsonWriter().set("deleting", deleting).set("purgeAt", purgeAt);
}
