/*
 * Starts the writer from the draft's own object, so the request's keys join the draft's instead of
 * nesting it.
 */
#include "api/finance/FinanceOperationCreate.h"

#include "api/client/JsonWriter.h"

QJsonValue FinanceOperationCreate::toJson() const
{
    return JsonWriter(draft.toJsonObject())
        .set("id", id)
        .set("sourceKey", sourceKey)
        .set("source", source)
        .set("needsReview", needsReview);
}
