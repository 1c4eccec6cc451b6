/*
 * Writes the device's registration as one JSON object; there is no reading side.
 */
#include "api/account/DeviceRegistration.h"

#include "api/client/Json.h"

QJsonValue DeviceRegistration::toJson() const
{
    JsonWriter writer;
    writer.set("platform", platform).set("appleBundleId", appleBundleId);
    // Null is written explicitly because set() leaves an empty optional out, as happens with
    // appleBundleId above.
    if (pushToken)
        writer.set("pushToken", *pushToken);
    else
        writer.setNull("pushToken");
    writer.set("pushEnvironment", pushEnvironment).set("locale", locale);
    if (localScheduledUntil)
        writer.set("localScheduledUntil", *localScheduledUntil);
    else
        writer.setNull("localScheduledUntil");
    if (syncedAt)
        writer.set("syncedAt", *syncedAt);
    else
        writer.setNull("syncedAt");
    return writer.set("appVersion", appVersion).set("voipToken", voipToken).set("timeZone", timeZone);
}
