/*
 * Converts one uploaded picture's record to and from JSON.
 */
#include "api/records/LookImage.h"

#include "api/client/Json.h"

LookImage LookImage::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LookImage"));
    // Width must stay before height: both have the same type and are matched by position.
    return {r.string("id"), r.optInteger("width"), r.optInteger("height")};
}

QJsonValue LookImage::toJson() const
{
    return JsonWriter().set("id", id).set("width", width).set("height", height);
}
