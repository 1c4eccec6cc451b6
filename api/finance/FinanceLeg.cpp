/*
 * Reads and writes one side of an operation as three flat strings, without parsing the amount as a
 * number.
 */
#include "api/finance/FinanceLeg.h"

#include "api/client/Json.h"

FinanceLeg FinanceLeg::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FinanceLeg"));
    return {r.string("accountId"), r.string("asset"), r.string("amount")};
}

QJsonValue FinanceLeg::toJson() const
{
    return JsonWriter().set("accountId", accountId).set("asset", asset).set("amount", amount);
}
