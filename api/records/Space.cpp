/*
 * Turns a space into JSON and back under the same fourteen keys. The owner, map, look, room and
 * island convert through their own record types, and the plain values are read here directly.
 */
#include "api/records/Space.h"

#include "api/client/Json.h"

Space Space::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Space"));
    // The braces fill the struct by position, so this order must follow the member order; kind and
    // name are both texts, and swapping them would still compile.
    return {r.string("id"),
            r.record<SpaceOwner>("owner"),
            r.string("kind"),
            r.string("name"),
            r.optString("icon"),
            r.optBoolean("favorite"),
            r.list<QString>("modules"),
            r.string("encMode"),
            r.integer("keyEpoch"),
            r.string("memberScope"),
            r.optRecord<SpaceMapSpot>("map"),
            r.optRecord<Look>("look"),
            r.optRecord<SpaceRoom>("room"),
            r.optRecord<IslandLook>("island")};
}

QJsonValue Space::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("owner", owner)
        .set("kind", kind)
        .set("name", name)
        .set("icon", icon)
        .set("favorite", favorite)
        .set("modules", modules)
        .set("encMode", encMode)
        .set("keyEpoch", keyEpoch)
        .set("memberScope", memberScope)
        .set("map", map)
        .set("look", look)
        .set("room", room)
        .set("island", island);
}
