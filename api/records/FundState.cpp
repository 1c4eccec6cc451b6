/*
 * Converts a fund's balance and the user's permissions. Both permissions are read as required, so
 * neither silently falls back to the struct's false.
 */
#include "api/records/FundState.h"

#include "api/client/Json.h"

FundState FundState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FundState"));
    return {r.integer("balance"), r.boolean("canSpend"), r.boolean("canWithdraw"), r.optInteger("weekIn")};
}

QJsonValue FundState::toJson() const
{
    return JsonWriter()
        .set("balance", balance)
        .set("canSpend", canSpend)
        .set("canWithdraw", canWithdraw)
        .set("weekIn", weekIn);
}
