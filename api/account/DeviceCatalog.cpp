/*
 * Converts the model list and its flag to and from JSON, each model through its own record type.
 */
#include "api/account/DeviceCatalog.h"

#include "api/client/Json.h"

ZazorClient::DeviceCatalog ZazorClient::DeviceCatalog::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("DeviceCatalog"));
    return {r.list<AiConfig::DeviceModel>("models"), r.boolean("custom")};
}

QJsonValue ZazorClient::DeviceCatalog::toJson() const
{
    return JsonWriter().set("models", models).set("custom", custom);
}
