/*
 * Converts a surface's settings between JSON and the struct. Optional fields stay unset when
 * absent, while the surface name and both maps are required on reading.
 */
#include "api/account/SurfaceSettings.h"

#include "api/client/Json.h"

SurfaceSettings SurfaceSettings::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SurfaceSettings"));
    SurfaceSettings settings;
    settings.surface = r.string("surface");
    settings.theme = r.optWord("theme", fromRaw<ThemeMode>);
    settings.locale = r.optString("locale");
    settings.notifications = r.map<bool>("notifications");
    settings.behavior = r.map<bool>("behavior");
    // An absent list leaves `navigation` unset, which is different from an empty list that was
    // sent.
    if (const std::optional<QList<QString>> navigation = r.optList<QString>("navigation"))
        settings.navigation = QStringList(*navigation);
    settings.summaryAt = r.optInteger("summaryAt");
    settings.updatedAt = r.optDate("updatedAt");
    return settings;
}

QJsonValue SurfaceSettings::toJson() const
{
    JsonWriter writer;
    writer.set("surface", surface).set("theme", theme).set("locale", locale);
    writer.set("notifications", notifications).set("behavior", behavior);
    // Written when set, even if empty, so a round trip keeps that difference.
    if (navigation)
        writer.set("navigation", QList<QString>(*navigation));
    return writer.set("summaryAt", summaryAt).set("updatedAt", updatedAt);
}
