/*
 * Carries one calendar change to and from JSON. Both millisecond values are read as floating-point
 * numbers, so a deltaMs of -3600000 means one hour earlier.
 */
#include "api/records/CalendarEdit.h"

#include "api/client/Json.h"

CalendarEdit CalendarEdit::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("CalendarEdit"));
    return {r.date("occurrenceAt"), r.string("scope"), r.number("deltaMs"), r.optNumber("durationMs")};
}

QJsonValue CalendarEdit::toJson() const
{
    return JsonWriter()
        .set("occurrenceAt", occurrenceAt)
        .set("scope", scope)
        .set("deltaMs", deltaMs)
        .set("durationMs", durationMs);
}
