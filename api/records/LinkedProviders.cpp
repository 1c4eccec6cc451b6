/*
 * Converts the linked sign-in accounts to and from JSON, using the same three keys in both
 * directions.
 */
#include "api/records/LinkedProviders.h"

#include "api/client/Json.h"

LinkedProviders LinkedProviders::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LinkedProviders"));
    // The values fill the struct by position, in the order its fields are declared.
    return {r.list<LinkedProvider>("accounts"), r.boolean("hasPassword"), r.list<QString>("linkProviders")};
}

QJsonValue LinkedProviders::toJson() const
{
    return JsonWriter().set("accounts", accounts).set("hasPassword", hasPassword).set("linkProviders", linkProviders);
}
