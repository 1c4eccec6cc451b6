/*
 * Converts a series anchor to and from JSON; the due time is required and the start time may be
 * missing.
 */
#include "api/records/RecurrenceBase.h"

#include "api/client/Json.h"

RecurrenceBase RecurrenceBase::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("RecurrenceBase"));
    return {r.date("dueAt"), r.optDate("startAt")};
}

QJsonValue RecurrenceBase::toJson() const
{
    return JsonWriter().set("dueAt", dueAt).set("startAt", startAt);
}
