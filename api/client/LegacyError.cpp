/*
 * Decodes the flat error body that errorFromBody tries second; the braces fill the fields in
 * declaration order.
 */
#include "api/client/LegacyError.h"

ZazorClient::LegacyError ZazorClient::LegacyError::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LegacyError"));
    return {r.string("message"), r.optString("code"), r.optInteger("limit"), r.optInteger("retryAfterSeconds")};
}
