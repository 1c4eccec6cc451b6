/*
 * Converts an item's look to and from JSON; `object` and `decay` are independent and either may be
 * absent.
 */
#include "api/records/ItemScene.h"

#include "api/client/Json.h"

ItemScene ItemScene::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemScene"));
    return {r.optString("object"), r.optWord("decay", fromRaw<Decay>)};
}

QJsonValue ItemScene::toJson() const
{
    return JsonWriter().set("object", object).set("decay", decay);
}
