/*
 * Converts a circle and its members to and from JSON. The same form serves the device's cache, so
 * a field added to only one of the two methods would be lost there.
 */
#include "api/records/FamilyCircle.h"

#include "api/client/Json.h"

FamilyCircle FamilyCircle::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FamilyCircle"));
    // Filled by position: fundBalance and seatsLimit are both whole numbers, so an exchange of the
    // two would go unnoticed.
    return {r.string("id"),
            r.string("kind"),
            r.string("name"),
            r.string("ownerId"),
            r.integer("fundBalance"),
            r.integer("seatsLimit"),
            r.list<FamilyCircleMember>("members"),
            r.optRecord<Look>("look"),
            r.optRecord<MapBounds>("map"),
            r.optBoolean("membersFurnish")};
}

QJsonValue FamilyCircle::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("kind", kind)
        .set("name", name)
        .set("ownerId", ownerId)
        .set("fundBalance", fundBalance)
        .set("seatsLimit", seatsLimit)
        .set("members", members)
        .set("look", look)
        .set("map", map)
        .set("membersFurnish", membersFurnish);
}
