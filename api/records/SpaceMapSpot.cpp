/*
 * Converts a map cell and its turn to and from JSON, and hashes them.
 */
#include "api/records/SpaceMapSpot.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

SpaceMapSpot SpaceMapSpot::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SpaceMapSpot"));
    return {r.integer("column"), r.integer("row"), r.optInteger("turn")};
}

QJsonValue SpaceMapSpot::toJson() const
{
    return JsonWriter().set("column", column).set("row", row).set("turn", turn);
}

size_t qHash(const SpaceMapSpot& spot, size_t seed)
{
    // Feeds the same three fields that equality compares, so equal spots hash alike under one
    // seed.
    return HashFeed(seed).add(spot.column).add(spot.row).add(spot.turn).value();
}
