/*
 * Reads one history entry; actorId alone is read as optional, and the snapshot is parsed as an
 * Item.
 */
#include "api/items/ItemRevision.h"

#include "api/client/Json.h"

ItemRevision ItemRevision::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemRevision"));
    return {r.integer("version"), r.date("changedAt"), r.optString("actorId"), r.list<QString>("fields"),
            r.record<Item>("snapshot")};
}
