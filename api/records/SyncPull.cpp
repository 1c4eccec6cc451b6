/*
 * Converts one pull page to and from JSON, with items and spaces going through their own record
 * types and deleted kept as bare identifiers.
 */
#include "api/records/SyncPull.h"

#include "api/client/Json.h"

SyncPull SyncPull::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SyncPull"));
    // Of the six values resync alone is optional, so its absence stays distinct from false.
    return {r.list<Item>("items"),
            r.list<QString>("deleted"),
            r.list<SyncSpace>("spaces"),
            r.string("cursor"),
            r.boolean("more"),
            r.optBoolean("resync")};
}

QJsonValue SyncPull::toJson() const
{
    return JsonWriter()
        .set("items", items)
        .set("deleted", deleted)
        .set("spaces", spaces)
        .set("cursor", cursor)
        .set("more", more)
        .set("resync", resync);
}
