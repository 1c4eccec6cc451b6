/*
 * Converts the sender's hand-over choices to and from JSON; there is no `by` key, unlike in
 * ItemDelegation.
 */
#include "api/records/ItemDelegationInput.h"

#include "api/client/Json.h"

ItemDelegationInput ItemDelegationInput::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemDelegationInput"));
    return {r.optString("note"), r.boolean("remind"), r.boolean("tellMe")};
}

QJsonValue ItemDelegationInput::toJson() const
{
    return JsonWriter().set("note", note).set("remind", remind).set("tellMe", tellMe);
}
