/*
 * Converts an item's position to and from JSON and hashes it.
 */
#include "api/records/ItemSpot.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

ItemSpot ItemSpot::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemSpot"));
    return {r.number("x"), r.number("y")};
}

QJsonValue ItemSpot::toJson() const
{
    return JsonWriter().set("x", x).set("y", y);
}

size_t qHash(const ItemSpot& spot, size_t seed)
{
    // Picks HashFeed's double overload, so x = -0.0 and x = 0.0, which compare equal, hash alike.
    return HashFeed(seed).add(spot.x).add(spot.y).value();
}
