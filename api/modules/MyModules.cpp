/*
 * Converts the account's module list between its JSON object and the record, under "modules".
 */
#include "api/modules/MyModules.h"

#include "api/client/Json.h"

MyModules MyModules::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("MyModules"));
    return {r.list<QString>("modules")};
}

QJsonValue MyModules::toJson() const
{
    return JsonWriter().set("modules", modules);
}
