/*
 * Converts the upcoming rewards to and from JSON; all three whole numbers are filled by position,
 * so their order matters.
 */
#include "api/records/DoneRewards.h"

#include "api/client/Json.h"

DoneRewards DoneRewards::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("DoneRewards"));
    return {r.integer("item"), r.integer("assignment"), r.integer("minAgeMinutes")};
}

QJsonValue DoneRewards::toJson() const
{
    return JsonWriter().set("item", item).set("assignment", assignment).set("minAgeMinutes", minAgeMinutes);
}
