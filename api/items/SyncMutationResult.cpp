/*
 * Reads the answer to one pushed mutation: the id and the status are not read as optional, the
 * members after them are, so those two make a complete answer.
 */
#include "api/items/SyncMutationResult.h"

#include "api/client/Json.h"

SyncMutationResult SyncMutationResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SyncMutationResult"));
    SyncMutationResult result{r.string("mutationId")};
    result.status = r.word("status", fromRaw<Status>);
    result.item = r.optRecord<Item>("item");
    result.rejectedFields = r.optList<QString>("rejectedFields");
    result.code = r.optString("code");
    result.message = r.optString("message");
    result.limit = r.optInteger("limit");
    return result;
}
