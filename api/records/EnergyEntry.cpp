/*
 * Converts one operation of a fund's history, with its two optional holders, to and from JSON.
 */
#include "api/records/EnergyEntry.h"

#include "api/client/Json.h"

EnergyEntry::Owner EnergyEntry::Owner::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Owner"));
    // Plain text here, so a new sort of holder still reads, unlike the kind of the entry itself.
    return {r.string("kind"), r.string("id")};
}

QJsonValue EnergyEntry::Owner::toJson() const
{
    return JsonWriter().set("kind", kind).set("id", id);
}

EnergyEntry EnergyEntry::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("EnergyEntry"));
    // The entry's kind must match a word in its table. Both holders are the same type, so swapping
    // "from" and "to" would compile yet reverse the direction of the operation.
    return {r.string("id"),
            r.word("kind", fromRaw<Kind>),
            r.optRecord<Owner>("from"),
            r.optRecord<Owner>("to"),
            r.integer("amount"),
            r.string("actorId"),
            r.optString("spaceId"),
            r.optString("reason"),
            r.date("createdAt")};
}

QJsonValue EnergyEntry::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("kind", kind)
        .set("from", from)
        .set("to", to)
        .set("amount", amount)
        .set("actorId", actorId)
        .set("spaceId", spaceId)
        .set("reason", reason)
        .set("createdAt", createdAt);
}
