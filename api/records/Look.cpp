/*
 * Converts a look to and from JSON, with each picture nested as a LookImage record.
 */
#include "api/records/Look.h"

#include "api/client/Json.h"

Look Look::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Look"));
    // Banner and thumb share a type, so swapping them would still compile.
    return {r.optString("preset"), r.optRecord<LookImage>("banner"), r.optRecord<LookImage>("thumb")};
}

QJsonValue Look::toJson() const
{
    return JsonWriter().set("preset", preset).set("banner", banner).set("thumb", thumb);
}
