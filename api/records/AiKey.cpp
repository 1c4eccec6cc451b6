/*
 * Converts the description of a registered provider key to and from JSON.
 */
#include "api/records/AiKey.h"

#include "api/client/Json.h"

AiKey AiKey::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiKey"));
    // The two dates are read with optString, not optDate, so that the service's text is kept
    // exactly as sent.
    return {r.string("provider"), r.string("hint"),       r.optString("folderId"),
            r.string("state"),    r.optString("addedAt"), r.optString("lastUsedAt")};
}

QJsonValue AiKey::toJson() const
{
    return JsonWriter()
        .set("provider", provider)
        .set("hint", hint)
        .set("folderId", folderId)
        .set("state", state)
        .set("addedAt", addedAt)
        .set("lastUsedAt", lastUsedAt);
}
