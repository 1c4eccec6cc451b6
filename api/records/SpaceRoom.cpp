/*
 * Converts a room and its furniture to and from JSON; the room's list hands each element to the
 * piece's own conversion.
 */
#include "api/records/SpaceRoom.h"

#include "api/client/Json.h"

SpaceRoom SpaceRoom::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SpaceRoom"));
    return {r.optString("floor"), r.optString("walls"), r.optList<Piece>("pieces")};
}

QJsonValue SpaceRoom::toJson() const
{
    return JsonWriter().set("floor", floor).set("walls", walls).set("pieces", pieces);
}

SpaceRoom::Piece SpaceRoom::Piece::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SpaceRoom.Piece"));
    // x and y are read as doubles and turn as a whole number to match the members, since braces
    // refuse a narrowing conversion.
    return {r.string("id"), r.string("kind"), r.number("x"), r.number("y"), r.integer("turn"), r.optString("room")};
}

QJsonValue SpaceRoom::Piece::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("kind", kind)
        .set("x", x)
        .set("y", y)
        .set("turn", turn)
        .set("room", room);
}
