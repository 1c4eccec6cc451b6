/*
 * Reads the settings of each surface from the list under "surfaces".
 */
#include "api/account/MySettings.h"

#include "api/client/Json.h"

MySettings MySettings::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("MySettings"));
    return {r.list<SurfaceSettings>("surfaces")};
}
