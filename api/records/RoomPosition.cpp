/*
 * Converts a member's place in a room to and from JSON.
 */
#include "api/records/RoomPosition.h"

#include "api/client/Json.h"

RoomPosition RoomPosition::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("RoomPosition"));
    // Both coordinates are doubles, so x must come before y.
    return {r.string("userId"), r.number("x"), r.number("y")};
}

QJsonValue RoomPosition::toJson() const
{
    return JsonWriter().set("userId", userId).set("x", x).set("y", y);
}
