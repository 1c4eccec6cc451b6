/*
 * Converts a hand-over record to and from JSON.
 */
#include "api/records/ItemDelegation.h"

#include "api/client/Json.h"

ItemDelegation ItemDelegation::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemDelegation"));
    // `remind` and `tellMe` are both bool, so only their order here tells them apart.
    return {r.string("by"), r.optString("note"), r.boolean("remind"), r.boolean("tellMe")};
}

QJsonValue ItemDelegation::toJson() const
{
    return JsonWriter().set("by", by).set("note", note).set("remind", remind).set("tellMe", tellMe);
}
