/*
 * Converts a placed decor item to and from JSON and hashes it.
 */
#include "api/records/IslandDecorItem.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

IslandDecorItem IslandDecorItem::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("IslandDecorItem"));
    return {r.string("spot"), r.string("id")};
}

QJsonValue IslandDecorItem::toJson() const
{
    return JsonWriter().set("spot", spot).set("id", id);
}

// Feeds both fields that operator== compares, so equal items hash alike under the same seed.
size_t qHash(const IslandDecorItem& item, size_t seed)
{
    return HashFeed(seed).add(item.spot).add(item.id).value();
}
