/*
 * Converts one day's quests to and from JSON, with Daily handling each entry of the list.
 */
#include "api/records/Dailies.h"

#include "api/client/Json.h"

Dailies Dailies::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Dailies"));
    return {r.string("day"), r.list<Daily>("items")};
}

QJsonValue Dailies::toJson() const
{
    return JsonWriter().set("day", day).set("items", items);
}
