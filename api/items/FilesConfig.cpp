/*
 * Reads and writes the same three keys. The result is filled by position, so swapping the two
 * integer limits would still compile.
 */
#include "api/items/FilesConfig.h"

#include "api/client/Json.h"

FilesConfig FilesConfig::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FilesConfig"));
    return {r.boolean("attachmentsEnabled"), r.integer("maxPerItem"), r.integer("maxItemMb")};
}

QJsonValue FilesConfig::toJson() const
{
    return JsonWriter()
        .set("attachmentsEnabled", attachmentsEnabled)
        .set("maxPerItem", maxPerItem)
        .set("maxItemMb", maxItemMb);
}
