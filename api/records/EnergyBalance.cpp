/*
 * Converts a points balance to and from JSON; the rewards still to be earned are an optional
 * nested record.
 */
#include "api/records/EnergyBalance.h"

#include "api/client/Json.h"

EnergyBalance EnergyBalance::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("EnergyBalance"));
    return {r.integer("balance"), r.optRecord<DoneRewards>("next")};
}

QJsonValue EnergyBalance::toJson() const
{
    return JsonWriter().set("balance", balance).set("next", next);
}
