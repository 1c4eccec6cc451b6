#include "api/items/SyncMutationResult.h"

#include "api/client/Json.h"

SyncMutationResult SyncMutationResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SyncMutationResult"));
    return {r.string("mutationId"),    r.word("status", fromRaw<Status>),
            r.optRecord<Item>("item"), r.optList<QString>("rejectedFields"),
            r.optString("code"),       r.optString("message"),
            r.optInteger("limit")};
}
