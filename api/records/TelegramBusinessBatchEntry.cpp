/*
 * Converts an entry's identifier and version to and from JSON, using the same two keys both ways.
 */
#include "api/records/TelegramBusinessBatchEntry.h"

#include "api/client/Json.h"

TelegramBusinessBatchEntry TelegramBusinessBatchEntry::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramBusinessBatchEntry"));
    return {r.string("id"), r.integer("version")};
}

QJsonValue TelegramBusinessBatchEntry::toJson() const
{
    return JsonWriter().set("id", id).set("version", version);
}
