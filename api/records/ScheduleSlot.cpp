/*
 * Converts a slot to and from JSON and hashes it, keeping both times as text.
 */
#include "api/records/ScheduleSlot.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

ScheduleSlot ScheduleSlot::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ScheduleSlot"));
    return {r.string("start"), r.string("end")};
}

QJsonValue ScheduleSlot::toJson() const
{
    return JsonWriter().set("start", start).set("end", end);
}

size_t qHash(const ScheduleSlot& slot, size_t seed)
{
    // Start goes in before end, the same order for each slot, so equal slots hash alike.
    return HashFeed(seed).add(slot.start).add(slot.end).value();
}
