/*
 * Converts a linked sign-in provider to and from JSON; `provider` is required by the record, while
 * email and login may each be absent.
 */
#include "api/records/LinkedProvider.h"

#include "api/client/Json.h"

LinkedProvider LinkedProvider::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LinkedProvider"));
    return {r.string("provider"), r.optString("providerEmail"), r.optString("providerLogin")};
}

QJsonValue LinkedProvider::toJson() const
{
    return JsonWriter()
        .set("provider", provider)
        .set("providerEmail", providerEmail)
        .set("providerLogin", providerLogin);
}
