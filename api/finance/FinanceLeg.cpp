#include "api/finance/FinanceLeg.h"

#include "api/client/JsonWriter.h"

QJsonValue FinanceLeg::toJson() const
{
    return JsonWriter().set("accountId", accountId).set("asset", asset).set("amount", amount);
}
