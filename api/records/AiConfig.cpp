/*
 * Converts the service's AI offer to and from JSON. AiConfig reads its own switches and lets the
 * nested records convert themselves, one per list element. Each fromJson names its record to the
 * reader and fills the fields by position, while each toJson writes the same keys by name, so a
 * new field needs a change on both sides.
 */
#include "api/records/AiConfig.h"

#include "api/client/Json.h"
#include "api/records/WireUrl.h"

AiConfig::Feature AiConfig::Feature::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Feature"));
    return {r.string("id"), r.boolean("onDevice")};
}

QJsonValue AiConfig::Feature::toJson() const
{
    return JsonWriter().set("id", id).set("onDevice", onDevice);
}

AiConfig::Provider AiConfig::Provider::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Provider"));
    // The last two are both optional booleans: in the wrong order they would compile, and a
    // provider that accepts keys would appear to need a folder.
    return {r.string("id"), r.boolean("crossBorder"), r.optBoolean("acceptsKey"), r.optBoolean("needsFolder")};
}

QJsonValue AiConfig::Provider::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("crossBorder", crossBorder)
        .set("acceptsKey", acceptsKey)
        .set("needsFolder", needsFolder);
}

AiConfig::CatalogModel AiConfig::CatalogModel::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("CatalogModel"));
    // Provider, model and note are strings in a row, so their order must follow the declaration.
    // `recommendedFor` is a plain list, not an optional one: no recommendation is an empty list.
    return {r.string("provider"), r.string("model"), r.string("note"), r.list<QString>("recommendedFor")};
}

QJsonValue AiConfig::CatalogModel::toJson() const
{
    return JsonWriter()
        .set("provider", provider)
        .set("model", model)
        .set("note", note)
        .set("recommendedFor", recommendedFor);
}

AiConfig::DeviceModel AiConfig::DeviceModel::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("DeviceModel"));
    // The address goes through WireUrl because the field is a QUrl while JSON has no such type;
    // toJson uses the matching write.
    return {r.string("id"),     WireUrl::read(r, "url"), r.integer("sizeBytes"),
            r.string("sha256"), r.integer("minRamGb"),   r.optString("note")};
}

QJsonValue AiConfig::DeviceModel::toJson() const
{
    // Lists of this form are also kept in the settings, so renaming a key here affects stored data
    // as well as the service's answers.
    return JsonWriter()
        .set("id", id)
        .set("url", WireUrl::write(url))
        .set("sizeBytes", sizeBytes)
        .set("sha256", sha256)
        .set("minRamGb", minRamGb)
        .set("note", note);
}

// Takes its lists by value and moves them into place. In each initializer the name outside the
// parentheses is the member and the one inside is the parameter.
AiConfig::AiConfig(bool enabled, QList<Feature> features, QList<Provider> providers,
                   std::optional<QList<QString>> remoteSurfaces, std::optional<QList<CatalogModel>> catalog,
                   std::optional<QList<DeviceModel>> deviceModels)
    : enabled(enabled),
      features(std::move(features)),
      providers(std::move(providers)),
      remoteSurfaces(std::move(remoteSurfaces)),
      catalog(std::move(catalog)),
      deviceModels(std::move(deviceModels))
{
}

AiConfig AiConfig::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiConfig"));
    AiConfig config{r.boolean("enabled"), r.list<Feature>("features"), r.list<Provider>("providers"),
                    r.optList<QString>("remoteSurfaces"), r.optList<CatalogModel>("catalog"),
                    r.optList<DeviceModel>("deviceModels")};
    // The constructor has no parameters for these three switches, so they are assigned afterwards;
    // one left out here would silently stay absent.
    config.customDeviceModels = r.optBoolean("customDeviceModels");
    config.moderationEnabled = r.optBoolean("moderationEnabled");
    config.systemModels = r.optBoolean("systemModels");
    return config;
}

QJsonValue AiConfig::toJson() const
{
    return JsonWriter()
        .set("enabled", enabled)
        .set("features", features)
        .set("providers", providers)
        .set("remoteSurfaces", remoteSurfaces)
        .set("catalog", catalog)
        .set("deviceModels", deviceModels)
        .set("customDeviceModels", customDeviceModels)
        .set("moderationEnabled", moderationEnabled)
        .set("systemModels", systemModels);
}
