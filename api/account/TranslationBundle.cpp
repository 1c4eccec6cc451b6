/*
 * Converts a translation bundle between JSON and the struct; missing overrides stay unset, so they
 * can be told from an empty map.
 */
#include "api/account/TranslationBundle.h"

#include "api/client/Json.h"

TranslationBundle TranslationBundle::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TranslationBundle"));
    return {r.string("locale"), r.integer("version"), r.optMap<QString>("overrides")};
}

QJsonValue TranslationBundle::toJson() const
{
    return JsonWriter().set("locale", locale).set("version", version).set("overrides", overrides);
}
