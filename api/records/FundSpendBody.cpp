/*
 * Converts the body of a fund spending; unlike a transfer, it also names the space that receives
 * the points.
 */
#include "api/records/FundSpendBody.h"

#include "api/client/Json.h"

FundSpendBody FundSpendBody::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FundSpendBody"));
    return {r.integer("amount"), r.string("opId"), r.optString("reason"), r.string("spaceId")};
}

QJsonValue FundSpendBody::toJson() const
{
    return JsonWriter().set("amount", amount).set("opId", opId).set("reason", reason).set("spaceId", spaceId);
}
