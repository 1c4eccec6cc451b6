/*
 * Reads and writes the two texts that name an owner.
 */
#include "api/records/SpaceOwner.h"

#include "api/client/Json.h"

SpaceOwner SpaceOwner::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SpaceOwner"));
    // A swapped order would compile and put the identifier in kind.
    return {r.string("kind"), r.string("id")};
}

QJsonValue SpaceOwner::toJson() const
{
    return JsonWriter().set("kind", kind).set("id", id);
}
