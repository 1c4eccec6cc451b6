/*
 * Reads the acknowledgement and hands a false back as a value, not as an error.
 */
#include "api/finance/FinanceDeleted.h"

#include "api/client/Json.h"

FinanceDeleted FinanceDeleted::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FinanceDeleted"));
    return {r.boolean("ok")};
}
