/*
 * Converts an item's daily slots to and from JSON.
 */
#include "api/records/Schedule.h"

#include "api/client/Json.h"

Schedule Schedule::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Schedule"));
    // The two optional maps have the same type, so swapping them would compile and put weekday
    // numbers where days are expected.
    return {r.list<ScheduleSlot>("slots"),
            r.optMap<QList<ScheduleSlot>>("byWeekday"),
            r.optMap<QList<ScheduleSlot>>("dates"),
            r.string("timeZone")};
}

QJsonValue Schedule::toJson() const
{
    return JsonWriter()
        .set("slots", slots)
        .set("byWeekday", byWeekday)
        .set("dates", dates)
        .set("timeZone", timeZone);
}
