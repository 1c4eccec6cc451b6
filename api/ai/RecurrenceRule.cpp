/*
 * Converts a whole repeat rule to and from JSON and turns it into the item's own Recurrence.
 * Reading keeps a missing interval missing; only recurrence() fills it in.
 */
#include "api/ai/RecurrenceRule.h"

#include "api/client/Json.h"

Recurrence RecurrenceRule::recurrence() const
{
    // An absent interval becomes 1, while a given 2 stays 2.
    return {freq, interval.value_or(1), byWeekday, until, count, restartEvery, start, missed, tz};
}

RecurrenceRule RecurrenceRule::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("RecurrenceRule"));
    // "freq" is required here, unlike in RecurrencePatch, so the daily default never stands in for
    // a missing key.
    return {r.word("freq", fromRaw<Recurrence::Freq>),
            r.optInteger("interval"),
            r.optList<qint64>("byWeekday"),
            r.optDate("until"),
            r.optInteger("count"),
            r.optRecord<Recurrence::Period>("restartEvery"),
            r.optDate("start"),
            r.optString("missed"),
            r.optString("tz")};
}

QJsonValue RecurrenceRule::toJson() const
{
    return JsonWriter()
        .set("freq", freq)
        .set("interval", interval)
        .set("byWeekday", byWeekday)
        .set("until", until)
        .set("count", count)
        .set("restartEvery", restartEvery)
        .set("start", start)
        .set("missed", missed)
        .set("tz", tz);
}
