/*
 * Converts one activity entry to and from JSON, using the same seven keys both ways.
 */
#include "api/records/ActivityEntry.h"

#include "api/client/Json.h"

ActivityEntry ActivityEntry::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ActivityEntry"));
    // The first five values are all strings filled by position, so a swapped pair would still
    // compile.
    return {r.string("key"),     r.string("kind"), r.string("itemId"), r.string("title"),
            r.string("spaceId"), r.optString("by"), r.date("at")};
}

QJsonValue ActivityEntry::toJson() const
{
    return JsonWriter()
        .set("key", key)
        .set("kind", kind)
        .set("itemId", itemId)
        .set("title", title)
        .set("spaceId", spaceId)
        .set("by", by)
        .set("at", at);
}
