/*
 * Converts an assignee to and from JSON and hashes it for Qt's hash containers.
 */
#include "api/records/Assignee.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

Assignee Assignee::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Assignee"));
    return {r.word("kind", fromRaw<Kind>), r.string("id")};
}

QJsonValue Assignee::toJson() const
{
    return JsonWriter().set("kind", kind).set("id", id);
}

size_t qHash(const Assignee& assignee, size_t seed)
{
    // Feeds the same two fields that equality compares, so equal assignees hash alike.
    return HashFeed(seed).add(int(assignee.kind)).add(assignee.id).value();
}
