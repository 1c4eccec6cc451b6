/*
 * Converts the usage counts and request limits to and from JSON. One Period type serves both the
 * day and the month, so the two are told apart only by their key and position.
 */
#include "api/records/AiUsage.h"

#include "api/client/Json.h"

AiUsage::Period AiUsage::Period::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Period"));
    // Three integers in a row: swapping the token counts would compile and report input as output.
    return {r.integer("requests"), r.integer("inputTokens"), r.integer("outputTokens")};
}

QJsonValue AiUsage::Period::toJson() const
{
    return JsonWriter().set("requests", requests).set("inputTokens", inputTokens).set("outputTokens", outputTokens);
}

AiUsage::Limits AiUsage::Limits::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Limits"));
    return {r.integer("perDay"), r.integer("perMonth")};
}

QJsonValue AiUsage::Limits::toJson() const
{
    return JsonWriter().set("perDay", perDay).set("perMonth", perMonth);
}

AiUsage AiUsage::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiUsage"));
    // `today` must stay before `month`, since both are a Period and would be accepted either way
    // round.
    return {r.record<Period>("today"), r.record<Period>("month"), r.record<Limits>("limits")};
}

QJsonValue AiUsage::toJson() const
{
    return JsonWriter().set("today", today).set("month", month).set("limits", limits);
}
