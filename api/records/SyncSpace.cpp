/*
 * Converts a covered space to and from JSON, and hashes it.
 */
#include "api/records/SyncSpace.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

SyncSpace SyncSpace::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SyncSpace"));
    return {r.string("id"), r.boolean("ownOnly")};
}

QJsonValue SyncSpace::toJson() const
{
    return JsonWriter().set("id", id).set("ownOnly", ownOnly);
}

size_t qHash(const SyncSpace& space, size_t seed)
{
    // Hashes just the fields that equality compares, so equal records get the same value under the
    // same seed.
    return HashFeed(seed).add(space.id).add(space.ownOnly).value();
}
