/*
 * Converts the body of a fund transfer; it holds no direction, so the amount alone does not tell
 * adding from taking out.
 */
#include "api/records/FundTransferBody.h"

#include "api/client/Json.h"

FundTransferBody FundTransferBody::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("FundTransferBody"));
    return {r.integer("amount"), r.string("opId"), r.optString("reason")};
}

QJsonValue FundTransferBody::toJson() const
{
    return JsonWriter().set("amount", amount).set("opId", opId).set("reason", reason);
}
