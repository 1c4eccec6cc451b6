/*
 * Reads the nested error body through JsonReader, so a null code, for example, throws
 * JsonDecodingError with the path error.code.
 */
#include "api/client/ErrorEnvelope.h"

ZazorClient::ErrorEnvelope::Payload ZazorClient::ErrorEnvelope::Payload::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ErrorEnvelope.Payload"));
    return {r.string("code"), r.string("message")};
}

ZazorClient::ErrorEnvelope ZazorClient::ErrorEnvelope::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ErrorEnvelope"));
    return {r.record<Payload>("error")};
}
