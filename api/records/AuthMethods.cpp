/*
 * Converts the offered sign-in methods to and from JSON, with provider words kept as plain
 * strings.
 */
#include "api/records/AuthMethods.h"

#include "api/client/Json.h"

AuthMethods AuthMethods::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AuthMethods"));
    return {r.list<QString>("providers"), r.boolean("password")};
}

QJsonValue AuthMethods::toJson() const
{
    return JsonWriter().set("providers", providers).set("password", password);
}
