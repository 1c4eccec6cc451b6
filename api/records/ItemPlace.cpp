/*
 * Converts an item's place to and from JSON and hashes it.
 */
#include "api/records/ItemPlace.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

ItemPlace ItemPlace::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemPlace"));
    return {r.string("area"), r.optString("room"), r.optString("piece")};
}

QJsonValue ItemPlace::toJson() const
{
    return JsonWriter().set("area", area).set("room", room).set("piece", piece);
}

size_t qHash(const ItemPlace& place, size_t seed)
{
    // An absent `room` feeds 0 and an empty one feeds 1 and its text, matching operator==, which
    // tells them apart.
    return HashFeed(seed).add(place.area).add(place.room).add(place.piece).value();
}
