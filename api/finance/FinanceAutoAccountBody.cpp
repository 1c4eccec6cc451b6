/*
 * Writes the one-key body, with encode turning an absent account into an explicit null.
 */
#include "api/finance/FinanceAutoAccountBody.h"

#include "api/client/JsonWriter.h"

QJsonValue FinanceAutoAccountBody::toJson() const
{
    return JsonWriter().set("autoAccountId", JsonWriter::encode(autoAccountId));
}
