/*
 * Converts the user's model choices and consents to and from JSON, with Choice used both for `all`
 * and for each feature.
 */
#include "api/records/AiPrefs.h"

#include "api/client/Json.h"

AiPrefs::Choice AiPrefs::Choice::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Choice"));
    return {r.string("kind"), r.optString("provider"), r.optString("model")};
}

QJsonValue AiPrefs::Choice::toJson() const
{
    return JsonWriter().set("kind", kind).set("provider", provider).set("model", model);
}

AiPrefs AiPrefs::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiPrefs"));
    // Both maps keep the JSON object's keys: {"chat":{"kind":"device"}} under "features" becomes
    // one entry, "chat", whose provider and model are absent.
    return {r.boolean("single"), r.record<Choice>("all"), r.map<Choice>("features"), r.map<QString>("consents")};
}

QJsonValue AiPrefs::toJson() const
{
    return JsonWriter().set("single", single).set("all", all).set("features", features).set("consents", consents);
}
