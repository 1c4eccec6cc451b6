/*
 * Converts the list of spaces with a changed key, each a small nested record, to and from JSON.
 */
#include "api/records/CircleMembershipChange.h"

#include "api/client/Json.h"

CircleMembershipChange::RotatedSpace CircleMembershipChange::RotatedSpace::fromJson(const QJsonValue& value)
{
    // The nested type reads through its own reader, under its own name rather than that of the
    // enclosing record.
    const JsonReader r(value, QStringLiteral("RotatedSpace"));
    return {r.string("spaceId"), r.integer("keyEpoch")};
}

QJsonValue CircleMembershipChange::RotatedSpace::toJson() const
{
    return JsonWriter().set("spaceId", spaceId).set("keyEpoch", keyEpoch);
}

CircleMembershipChange CircleMembershipChange::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("CircleMembershipChange"));
    return {r.list<RotatedSpace>("rotatedSpaces")};
}

QJsonValue CircleMembershipChange::toJson() const
{
    return JsonWriter().set("rotatedSpaces", rotatedSpaces);
}
