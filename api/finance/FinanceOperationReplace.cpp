/*
 * Builds on the common keys, so neither item key reaches the body.
 */
#include "api/finance/FinanceOperationReplace.h"

#include "api/client/JsonWriter.h"

QJsonValue FinanceOperationReplace::toJson() const
{
    return JsonWriter(draft.commonJson()).set("expectedVersion", expectedVersion);
}
