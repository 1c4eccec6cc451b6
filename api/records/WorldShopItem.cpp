/*
 * Converts a catalogue entry to and from JSON, with its kind as an enumeration in memory.
 */
#include "api/records/WorldShopItem.h"

#include "api/client/Json.h"

WorldShopItem WorldShopItem::fromJson(const QJsonValue& value)
{
    using Components::Schemas::WorldCatalogKind;
    const JsonReader r(value, QStringLiteral("WorldShopItem"));
    // The word lookup is passed in as a function, so the wire text becomes an enumeration case
    // before it reaches the struct.
    return {r.word("kind", Components::Schemas::fromRaw<WorldCatalogKind>), r.string("id")};
}

QJsonValue WorldShopItem::toJson() const
{
    return JsonWriter().set("kind", kind).set("id", id);
}
