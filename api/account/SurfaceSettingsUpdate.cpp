/*
 * Writes a partial settings change, leaving out whatever is unset.
 */
#include "api/account/SurfaceSettingsUpdate.h"

#include "api/client/Json.h"

QJsonValue SurfaceSettingsUpdate::toJson() const
{
    JsonWriter writer;
    writer.set("theme", theme);
    // Three cases: Cleared writes null, a text writes itself, and monostate writes no key, leaving
    // the stored locale alone.
    if (std::holds_alternative<Cleared>(locale))
        writer.setNull("locale");
    else if (const QString* text = std::get_if<QString>(&locale))
        writer.set("locale", *text);
    writer.set("notifications", notifications).set("behavior", behavior);
    if (navigation)
        writer.set("navigation", QList<QString>(*navigation));
    return writer.set("summaryAt", summaryAt).set("timeZone", timeZone);
}
