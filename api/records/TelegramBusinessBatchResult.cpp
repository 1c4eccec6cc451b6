/*
 * Converts the two counts of a batch answer to and from JSON.
 */
#include "api/records/TelegramBusinessBatchResult.h"

#include "api/client/Json.h"

TelegramBusinessBatchResult TelegramBusinessBatchResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramBusinessBatchResult"));
    // Both are integers, so position alone decides which count is which.
    return {r.integer("queued"), r.integer("cleared")};
}

QJsonValue TelegramBusinessBatchResult::toJson() const
{
    return JsonWriter().set("queued", queued).set("cleared", cleared);
}
