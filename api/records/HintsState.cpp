/*
 * Converts the hint settings to and from JSON; the order of `seen` is kept and counts in
 * comparisons.
 */
#include "api/records/HintsState.h"

#include "api/client/Json.h"

HintsState HintsState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("HintsState"));
    return {r.list<QString>("seen"), r.boolean("disabled")};
}

QJsonValue HintsState::toJson() const
{
    return JsonWriter().set("seen", seen).set("disabled", disabled);
}
